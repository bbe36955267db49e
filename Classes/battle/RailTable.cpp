#include "battle/RailTable.h"

#include <algorithm>
#include <string_view>

#include "battle/Block.h"

namespace KRV::RailTable {

namespace {

// A, B, C, D: the colours at places 0 to 3 of the permutation; S a skill draw; R a rainbow.
constexpr std::array<std::string_view, kRails> kDefaultRails = {
    "ABSCDABCADRDCACACACA", "CDBDSCRBDSBDCADCCDAC", "AAARBCASACCDCAAACADA", "BBCDCCACDSBCCAACCADC",
    "CCABSCAACCBRCAACCADC", "DDABRASCABBBCADACACA", "AACDCARCCAADCABACACA", "BBCBASBACRBSCADACACA",
    "CCASDCDDSDDCCDDCCCCC", "DDDRRASABCDSCABACACA", "ABAASAASCDACCADACCDA", "CDASBABCSABCCADACACA",
};

constexpr Index kDefaultIndex = {
    4, 7, 9, 10, 11,  // S 0, R 0
    4, 5, 9, 10, 12,  // S 0, R 1
    4, 5, 6, 10, 12,  // S 0, R 2
    4, 7, 8, 9,  11,  // S 1, R 0
    4, 5, 6, 10, 12,  // S 1, R 1
    4, 5, 6, 10, 12,  // S 1, R 2
    4, 5, 6, 3,  11,  // S 2, R 0
    4, 5, 6, 2,  12,  // S 2, R 1
    4, 5, 6, 1,  12,  // S 2, R 2
    4, 5, 2, 3,  12,  // S 3
    4, 1, 2, 3,  12,  // S 4 or more
    4, 7, 8, 9,  11,  // never chosen
};

int pieceOfLetter(char letter, const Permutation& colours) {
    switch (letter) {
        case 'S':
            return kPieceSkillDraw;
        case 'R':
            return kPieceRainbow;
        default:
            return colours[letter - 'A'];
    }
}

int permuted(int code, const Permutation& colours) {
    return code >= 0 && code <= 3 ? colours[code] : code;
}

}  // namespace

Rails defaultRails(const Permutation& colours) {
    Rails rails;
    for (int r = 0; r < kRails; ++r)
        for (char letter : kDefaultRails[r]) rails[r].push_back(pieceOfLetter(letter, colours));
    return rails;
}

const Index& defaultIndex() {
    return kDefaultIndex;
}

int groupFor(int skillBlocks, int rainbows) {
    if (skillBlocks >= 4) return 10;
    if (skillBlocks == 3) return 9;
    if (rainbows > 2) return -1;
    return skillBlocks * 3 + rainbows;
}

bool isPieceCode(int code) {
    if (code >= 0 && code <= kPieceRainbow) return true;
    // Any other code is taken as a block type: only the real ones make a block.
    return code > Block::TYPE_ARROW && code < Block::TYPE_COUNT && code != Block::TYPE_UNUSED;
}

bool dropsOff(int code) {
    return code == Block::TYPE_HOLYWATER || code == Block::TYPE_DEVIL || code == Block::TYPE_BLOODWATER ||
           code == Block::TYPE_SHIELD || code == Block::TYPE_CANNON || code >= Block::TYPE_CRAFT_FIRST;
}

std::optional<Rails> stageRails(const std::vector<int>& codes, const Permutation& colours) {
    if (codes.size() < static_cast<std::size_t>(kRails * kRailLength)) return std::nullopt;
    Rails rails;
    for (int r = 0; r < kRails; ++r) {
        const auto first = codes.begin() + r * kRailLength;
        const std::vector<int> raw(first, first + kRailLength);
        if (!std::all_of(raw.begin(), raw.end(), isPieceCode)) return std::nullopt;
        if (std::all_of(raw.begin(), raw.end(), dropsOff)) return std::nullopt;
        for (int code : raw) rails[r].push_back(permuted(code, colours));
    }
    return rails;
}

std::optional<Index> stageIndex(const std::vector<int>& numbers) {
    if (numbers.size() < static_cast<std::size_t>(kIndexLength)) return std::nullopt;
    Index index{};
    for (int i = 0; i < kIndexLength; ++i) {
        if (numbers[i] < 1 || numbers[i] > kRails) return std::nullopt;
        index[i] = numbers[i];
    }
    return index;
}

}  // namespace KRV::RailTable
