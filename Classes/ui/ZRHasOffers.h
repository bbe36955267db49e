#pragma once

// Conversion-tracking hook kept for the call sites; this build tracks nothing.
class ZRHasOffers {
  public:
    ZRHasOffers() = delete;

    static void TrackAction(const char* format, ...) __attribute__((format(printf, 1, 2)));
};
