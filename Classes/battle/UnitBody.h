#pragma once

#include <string>

namespace KRV {

// Where a fighter's picture comes from: a frame of the card sheet or the monster sheet, or, for the
// bosses and the castle's own monsters, a picture of its own.
struct BodyPicture {
    static constexpr int kCardSheet = 1;
    static constexpr int kMonsterSheet = 10;

    int sheet = -1;  // the sheet registry's index, or -1 for a picture of its own
    int frame = -1;
    std::string frameName;

    static BodyPicture of(int side, int unitId, int gameMode);
    // What a missing picture is called in the log.
    std::string describe() const;
};

}  // namespace KRV
