/*
 * Draws a framed card picture as a small node tree: the frame is the root, and the art, badges,
 * pips, stars and grade badge are its children. build reads the master record, makes art and
 * frame, places one in the other and then hangs the badges on. What differs between the four kinds
 * comes mostly from one layout table indexed by kind. Missing art or frame files end in a
 * substitute or an empty sprite, so build returns a node in every case. Party marks are a separate
 * step, for they depend on the player's holdings and not on the master record.
 */
#include "data/CardView.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "Engine/SpriteManager.h"
#include "Engine/ZR_Sprite.h"
#include "data/BaseCard.h"
#include "data/Card.h"
#include "data/UserInfo.h"
#include "frame/GameData.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

namespace {

constexpr const char* kCardSheet = "card.plist";
constexpr int kLeftTop = 0x12;

struct Point {
    float x;
    float y;
};

// Class badge, first pip, first star and grade badge offsets per kind (large, medium, small).
struct KindLayout {
    const char* frameSuffix;
    // Art scale on retina devices; placeArt halves it elsewhere. Faces do not use it, as they are
    // scaled by their width.
    float retinaArtScale;
    float artLift;
    Point classBadge;
    Point firstPip;
    float pipStep;
    const char* pipFilled;
    const char* pipEmpty;
    const char* star;
    // Distance of the grade badge from both the left and the top edge of the frame.
    float gradeInset;
    float gradeScale;
};

// Rows must stay in the order of the kind numbers, large, medium, small, face, since layoutOf
// finds them by position. A null picture name means the kind has no such mark.
const KindLayout kLayouts[] = {
    {"_l.png",
     1.25f,
     10,
     {30.5f, 30},
     {16, 70},
     25,
     "uicard_5.png",
     "uicard_4.png",
     "uicard_6.png",
     20,
     0.5f},
    {"_m.png",
     0.62f,
     4,
     {15, 15},
     {8, 40},
     12,
     "uicard_5_mini.png",
     "uicard_4_mini.png",
     "uicard_6_mini.png",
     10,
     1.0f},
    {"_s.png", 1.0f, 2, {6.8f, 6.7f}, {0, 0}, 0, nullptr, nullptr, "uicard_6_small.png", 5, 0.5f},
    {"_face.png", 1.0f, 0, {0, 0}, {0, 0}, 0, nullptr, nullptr, nullptr, 5, 0.5f},
};

// There is no range check here, so kind must already have passed the test at the top of build. The
// small kind, 4, gives row 2.
const KindLayout& layoutOf(int kind) {
    return kLayouts[kind - CardView::kLarge];
}

bool isHero(int typeCode) {
    return typeCode == 3 || typeCode == 4 || typeCode == 7 || typeCode == 10;
}

bool isTroop(int typeCode) {
    return typeCode == 1 || typeCode == 2;
}

// A file that cannot be loaded leaves an empty sprite in its place, so callers can go on to rotate
// or scale the result. The file name becomes the node's name either way.
g2d::Sprite* addPicture(g2d::Node* parent, const std::string& file, const g2d::Vec2& point) {
    g2d::Sprite* sprite = g2d::Sprite::create(file);
    if (!sprite) sprite = g2d::Sprite::create();
    sprite->setName(file);
    sprite->setPosition(point);
    parent->addChild(sprite);
    return sprite;
}

// Id 7 with "card_t_%03d.jpg" gives "card_t_007.jpg"; ids above 999 simply take more digits. Text
// beyond 47 characters would be cut off.
std::string numbered(const char* format, int id) {
    std::array<char, 48> text{};
    std::snprintf(text.data(), text.size(), format, id);
    return text.data();
}

// Null when the sheet is absent; makeArt checks for that.
g2d::Sprite* sheetModule(int module) {
    const ZR_ENGINE::ZR_Sprite* sheet = SpriteManager::instance()->getSpriteAtIndex(CardView::kArtSheet);
    return sheet ? sheet->createGxSprite(module) : nullptr;
}

}  // namespace

// Material cards are tested first, then heroes by class. A hero whose class is outside 1 to 4 gets
// the troop frame, which also keeps the array index in range.
std::string CardView::frameName(const BaseCardValues& card) {
    static const char* const kHeroFrames[] = {"card_frame_hero_sword", "card_frame_hero_magic",
                                              "card_frame_hero_archer", "card_frame_hero_thief"};
    if (Card::isOnlySourceCard(card)) return "card_frame_pc";
    if (isHero(card.typeCode) && card.cardClass >= 1 && card.cardClass <= 4)
        return kHeroFrames[card.cardClass - 1];
    return "card_frame_troop";
}

// Several types share a badge: 3 and 5 both give "grade_r_big.png" on the large picture and
// "grade_r.png" on the others. A type outside 1 to 10 gives an empty name, which addGradeBadge
// takes as no badge.
std::string CardView::gradeBadge(int typeCode, int kind) {
    static const char* const kGrades[] = {"n", "hn", "r", "sr", "r", "sr", "ur", "small_t", "t", "ur"};
    if (typeCode < 1 || typeCode > 10) return {};
    return std::string("grade_") + kGrades[typeCode - 1] + (kind == kLarge ? "_big.png" : ".png");
}

std::string CardView::classBadge(int cardClass, int kind) {
    // Ordered by class and not by file number: class 3 uses uicard_3 and class 4 uses uicard_2.
    static const char* const kBadges[] = {"uicard_0", "uicard_1", "uicard_3", "uicard_2"};
    const bool known = cardClass >= 1 && cardClass <= 4;
    switch (kind) {
        case kLarge:
            // An unknown class shows no badge on the large picture, while the medium and small
            // ones fall back to the badge of class 1.
            return known ? std::string(kBadges[cardClass - 1]) + ".png" : std::string();
        case kMedium:
            return std::string(known ? kBadges[cardClass - 1] : kBadges[0]) + "_mini.png";
        case kSmall:
            return std::string(known ? kBadges[cardClass - 1] : kBadges[0]) + "_small.png";
        default:
            return {};
    }
}

// Stars close up for grades above 8 so the row keeps its width.
float CardView::starStep(int grade, int kind) {
    // Grade 10 is 2 over, so the large step is 30 - 2 * 4 = 22, the medium 15 - 3.6 = 11.4 and the
    // small 7 - 2 = 5.
    const float over = static_cast<float>(grade - 8);
    switch (kind) {
        case kLarge:
            return grade <= 8 ? 30.0f : 30.0f - over * 4.0f;
        case kMedium:
            return grade <= 8 ? 15.0f : 15.0f - over * 1.8f;
        case kSmall:
            return grade <= 8 ? 7.0f : 7.0f - over;
        default:
            return 0.0f;
    }
}

g2d::Node* CardView::build(int id, int kind) {
    if (kind < kLarge || kind > kFace) {
        ZRLog::log("CardView: no picture kind %d", kind);
        return g2d::Sprite::create();
    }
    // Needed before makeFrame, which looks up the face frame by name in this cache.
    g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kCardSheet);
    if (id < 1) id = 1;
    BaseCardValues card;
    // An id without a record keeps the default values: type 0 gives the troop frame and no grade
    // badge, and zero counts give no pips or stars.
    if (const BaseCard* base = GameData::getInstance()->getBaseCard(id)) card = base->values();
    card.id = id;

    g2d::Sprite* art = makeArt(id, kind);
    g2d::Sprite* frame = makeFrame(frameName(card), kind);
    placeArt(frame, art, kind);
    addBadges(frame, card, kind);
    // The negative depth draws the art behind its parent, so the frame's border and the badges
    // stay on top.
    frame->addChild(art, -1, 0);
    return frame;
}

g2d::Sprite* CardView::makeArt(int id, int kind) {
    g2d::Sprite* art = nullptr;
    std::string name;
    if (kind == kSmall) {
        name = numbered("card_t_%03d.jpg", id);
        art = g2d::Sprite::create(name);
    } else {
        name = kind == kFace ? numbered("module %d", id) : numbered("card_%03d.jpg", id);
        ZRLog::log("--------------");
        ZRLog::log("-------------- " + numbered("card_%03d.jpg", id));
        art = kind == kFace ? sheetModule(id) : g2d::Sprite::create(name);
    }
    // Two steps of fallback: a fixed module of the art sheet, then an empty sprite if the sheet
    // cannot give that either. The rest of the code can therefore use art without a null check.
    if (!art) {
        art = sheetModule(kFallbackArtModule);
        name = "fallback art";
    }
    if (!art) art = g2d::Sprite::create();
    art->setName(name);
    if (kind == kFace && !GameData::getInstance()->getRetina()) {
        // The face modules come from the large sheet; small devices show them at half size.
        const g2d::Rect rect = art->getTextureRect();
        art->setTextureRect(
            g2d::Rect(rect.origin.x * 2, rect.origin.y * 2, rect.size.width * 2, rect.size.height * 2));
    }
    return art;
}

g2d::Sprite* CardView::makeFrame(const std::string& name, int kind) {
    const std::string file = name + layoutOf(kind).frameSuffix;
    // Face frames come from the sprite sheet, the other kinds from single files.
    g2d::Sprite* frame =
        kind == kFace ? g2d::Sprite::createWithSpriteFrameName(file) : g2d::Sprite::create(file);
    if (!frame) frame = g2d::Sprite::create();
    frame->setName(file);
    return frame;
}

void CardView::placeArt(g2d::Sprite* frame, g2d::Sprite* art, int kind) {
    const g2d::Size size = frame->getContentSize();
    const KindLayout& layout = layoutOf(kind);
    art->setPosition(size.width / 2, size.height / 2 + layout.artLift);
    if (kind == kFace) {
        const float width = art->getContentSize().width;
        // Brings face art to a width of 50 whatever its source size: 100 wide gives 0.5. An empty
        // sprite has width 0 and keeps scale 1, which avoids a division by zero.
        art->setScale(width > 0 ? 50.0f / width : 1.0f);
        return;
    }
    const bool retina = GameData::getInstance()->getRetina() != 0;
    // Large art is scaled by 1.25 on retina and by 0.625 otherwise.
    art->setScale(retina ? layout.retinaArtScale : layout.retinaArtScale / 2);
}

void CardView::addBadges(g2d::Sprite* frame, const BaseCardValues& card, int kind) {
    // The large picture counts type 0 as a troop as well, so a card of that type with a known
    // class shows its badge there but not on the smaller kinds.
    const bool troop = kind == kLarge ? card.typeCode <= 2 : isTroop(card.typeCode);
    if (kind != kFace && troop) {
        const std::string badge = classBadge(card.cardClass, kind);
        const Point at = layoutOf(kind).classBadge;
        if (!badge.empty()) addPicture(frame, badge, g2d::Vec2(at.x, at.y));
    }
    if (kind != kFace && !Card::isOnlySourceCard(card)) {
        addPips(frame, card, kind);
        addStars(frame, card, kind);
    }
    // Outside the conditions above, so faces and material cards carry a grade badge too.
    addGradeBadge(frame, card, kind);
}

void CardView::addPips(g2d::Sprite* frame, const BaseCardValues& card, int kind) {
    const KindLayout& layout = layoutOf(kind);
    if (!layout.pipFilled) return;
    const int pips = std::min(card.evolutionLimit, kMaxRowLength);
    // Pips climb from the lowest, filled up to evolutionStep. With a limit of 4 and step 2, the
    // large picture has filled pips at heights 70 and 95 and empty ones at 120 and 145.
    for (int i = 0; i < pips; ++i) {
        const float y = layout.firstPip.y + layout.pipStep * static_cast<float>(i);
        addPicture(frame, i < card.evolutionStep ? layout.pipFilled : layout.pipEmpty,
                   g2d::Vec2(layout.firstPip.x, y));
    }
}

// Faces must not reach this method, because their layout has no star name to build a file from;
// addBadges keeps them out. A grade of 0 draws nothing, and kMaxRowLength caps the row.
void CardView::addStars(g2d::Sprite* frame, const BaseCardValues& card, int kind) {
    const float step = starStep(card.grade, kind);
    const int stars = std::min(card.grade, kMaxRowLength);
    const char* star = layoutOf(kind).star;
    const float width = frame->getContentSize().width;
    for (int i = 0; i < stars; ++i) {
        const float offset = step * static_cast<float>(i);
        switch (kind) {
            case kLarge:
                addPicture(frame, star, g2d::Vec2(80 + offset, 26));
                break;
            case kMedium:
                addPicture(frame, star, g2d::Vec2(40 + offset, 12));
                break;
            default:  // the small picture's stars run right to left
                // Measured from the right edge: with grade 3 the stars stand 6, 13 and 20 in from
                // it.
                addPicture(frame, star, g2d::Vec2(width - 6 - offset, 6));
                break;
        }
    }
}

void CardView::addGradeBadge(g2d::Sprite* frame, const BaseCardValues& card, int kind) {
    const std::string badge = gradeBadge(card.typeCode, kind);
    if (badge.empty()) return;
    const KindLayout& layout = layoutOf(kind);
    const g2d::Size size = frame->getContentSize();
    // Measured from the frame's top left corner: on a large frame 400 high the badge is placed at
    // (20, 380).
    g2d::Sprite* sprite = vu::addSprite(
        frame, badge, g2d::Vec2(layout.gradeInset, size.height - layout.gradeInset), 0, kLeftTop);
    sprite->setName(badge);
    if (layout.gradeScale != 1.0f) sprite->setScale(layout.gradeScale);
}

void CardView::addPartyMarks(g2d::Node* view, const Card* card) {
    struct PartyMarks {
        int slot;
        const char* leader;
        const char* member;
    };
    UserInfo* holdings = UserInfo::instance();
    const PartyMarks marks[] = {
        {holdings->questSlotOf(card), "quest_reader_mark.png", "in_party_mark.png"},
        {holdings->hellGateSlotOf(card), "quest_hell_mark.png", "in_party_mark_2.png"},
        {holdings->battleSlotOf(card), "quest_battle_mark.png", "in_party_mark_3.png"},
    };
    g2d::Vec2 point(6.8f, 22);
    for (const PartyMarks& mark : marks) {
        // A negative slot means the card is not in that party. The mark is skipped without moving
        // point, so the marks shown leave no gaps: a card in the second and third parties only has
        // them at heights 22 and 34.
        if (mark.slot < 0) continue;
        g2d::Sprite* sprite = addPicture(view, mark.slot == 0 ? mark.leader : mark.member, point);
        // Slot 0 is the leader and shows its own picture upright; members share a tilted one.
        if (mark.slot != 0) sprite->setRotation(45);
        point.y += 12;
    }
}

}  // namespace KRV
