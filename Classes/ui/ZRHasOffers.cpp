/*
 * Does nothing: the call's arguments are evaluated as usual, then ignored.
 */
#include "ui/ZRHasOffers.h"

void ZRHasOffers::TrackAction(const char* /*format*/, ...) {}
