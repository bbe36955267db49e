/*
 * Runs the versus page on two independent timers that start when the page is drawn. onEnter()
 * loads the sheets, clears the slot arrays and calls drawScene(), which fills them through
 * addParty(). The bar's action calls cbCardFlip() after 0.75 s, and the curtain's action calls
 * cbStart() after 3.5 s, so nothing waits for the flips to finish. The arrays are the link between
 * drawing and flipping: a slot index selects a card and the cover on top of it.
 */
#include "scenes/battle/SceneBattleVersus.h"

#include <algorithm>

#include "Engine/ZR_Engine.h"
#include "Engine/ZR_Sound.h"
#include "battle/ScenePuzzle.h"
#include "data/Card.h"
#include "data/model/AccountModel.h"
#include "data/model/BattleModel.h"
#include "frame/GameData.h"
#include "frame/PageFactories.h"
#include "frame/ScreenBackdrop.h"
#include "frame/ScreenScene.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/BattleCountdown.h"
#include "scenes/battle/SceneEyeCatch.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuHelpers.h"

namespace KRV {

SceneBattleVersus* SceneBattleVersus::statiacSceneBattleVersus = nullptr;

namespace {

constexpr int kCardViewKind = 4;
constexpr int kMeasuredCard = 1;  // the card both the slot grid and an opponent's empty slot use
// flip() swells a cover to the absolute scales 0.48 and 0.49, just above these two. A larger back
// here would make that swell shrink instead.
constexpr float kBackScaleX = 0.46f;
constexpr float kBackScaleY = 0.47f;
// Seconds between one slot's turn and the next: slot 0 starts at once, slot 7 after 0.7 s.
constexpr float kFlipStep = 0.1f;
constexpr float kLabelFade = 0.5f;
constexpr float kLevelWidth = 20;
constexpr float kNickWidth = 90;

// Made without a parent, so the caller has to position it and add it. It serves both as a cover
// and as the picture of an own empty slot.
g2d::Sprite* cardBack() {
    g2d::Sprite* back = vu::addSpriteFrame(nullptr, "card_back.png", g2d::Point(0, 0), 0, vu::kAlignCenter);
    back->setScaleX(kBackScaleX);
    back->setScaleY(kBackScaleY);
    return back;
}

g2d::LabelTTF* fadingLabel(g2d::Node* bar, const std::string& text, const g2d::Point& at, int flags,
                           float fit) {
    g2d::LabelTTF* label = vu::addLabel(bar, text, nullptr, 12, vu::kWhite, at, 1, flags);
    // The text is fitted before the fade starts, so a long nickname is never seen at its full
    // width.
    BattleCountdown::fitWidth(label, fit);
    label->setOpacity(0);
    label->runAction(g2d::FadeIn::create(kLabelFade));
    return label;
}

// A card picture's size: its frame's, or, where the frame picture is missing, its largest child's.
g2d::Size pictureSize(const g2d::Node* picture) {
    // Without a picture the size stays at its default, and slotPosition() then spaces the slots by
    // its margins alone.
    if (picture == nullptr) return {};
    g2d::Size size = picture->getContentSize();
    if (size.width > 0 && size.height > 0) return size;
    // Children count at their scaled size: one 100 wide at scale 0.5 adds 50. Width and height are
    // taken separately and may come from different children.
    for (const g2d::Node* child : picture->getChildren()) {
        size.width = std::max(size.width, child->getContentSize().width * child->getScaleX());
        size.height = std::max(size.height, child->getContentSize().height * child->getScaleY());
    }
    return size;
}

// The number follows the localized text directly, so any space between them has to be part of that
// text.
std::string levelText(int level) {
    return vu::formatText("%s%d", vu::text("BATTLE", "LEVEL").c_str(), level);
}

}  // namespace

void SceneBattleVersus::resetStatics() {
    statiacSceneBattleVersus = nullptr;
}

SceneBattleVersus* SceneBattleVersus::create() {
    return initialisedScreen(new SceneBattleVersus(), kName);
}

g2d::Scene* SceneBattleVersus::scene() {
    return screenScene(create(), PopupStack::kLeave);
}

// Has to run before drawScene(), which fills these arrays. The null entries also make flip() skip
// a slot that was never drawn.
void SceneBattleVersus::initScene() {
    flipCount_ = 0;
    myCards_.fill(nullptr);
    myCovers_.fill(nullptr);
    enemyCards_.fill(nullptr);
    enemyCovers_.fill(nullptr);
}

void SceneBattleVersus::onEnter() {
    statiacSceneBattleVersus = this;
    // The bar, the emblem and the card backs are looked up by frame name, so the sheets are loaded
    // before anything is drawn.
    for (const char* sheet :
         {"common.plist", "commonlabel.plist", "number.plist", "emblem.plist", "rank.plist", "unit.plist",
          "myinfo.plist", "battle_new.plist", "reward.plist", "hellgate.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneBase::onEnter();
    setKeypadEnabled(true);
    initScene();
    ScreenBackdrop::addDimmedBackground(this, 320);
    list_ = ScreenBackdrop::addWindowList(this, 320, 5, false);
    drawScene();
}

void SceneBattleVersus::onExit() {
    // If another instance has entered in the meantime, the pointer already belongs to it and is
    // left alone.
    if (statiacSceneBattleVersus == this) statiacSceneBattleVersus = nullptr;
    SceneBase::onExit();
}

// --- page -----------------------------------------------------------------------------------------------

void SceneBattleVersus::drawScene() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    // Order 1 keeps the curtain above the content node, although it is added first.
    addCurtain();
    g2d::Node* content = g2d::Node::create();
    content->setContentSize(g2d::Size(320, window.height));
    addChild(content);
    // slotPosition() reads this size, so it is measured before either party is placed. The view
    // made here only serves for measuring and is not added to the page.
    cardSize_ = pictureSize(Card::createCardView(kMeasuredCard, kCardViewKind));
    const float height = window.height;
    const BattleModel& model = BattleModel::inst();
    // The base is the height of the party's upper row. The division is on integers: a window 480
    // high gives 480 / 4 * 3 + 50 = 410 here and 480 / 4 + 50 = 170 for the opponent, with the bar
    // between them at 240.
    addParty(content, model.myParty, static_cast<float>(static_cast<int>(height) / 4 * 3 + 50), false,
             {&myCards_, &myCovers_});
    addBar(content);
    addParty(content, model.enemyParty, static_cast<float>(static_cast<int>(height) / 4 + 50), true,
             {&enemyCards_, &enemyCovers_});
}

// Black, transparent, over everything; it closes over the page and then starts the battle.
void SceneBattleVersus::addCurtain() {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::LayerColor* curtain =
        g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 255), window.width, window.height);
    curtain->setOpacity(0);
    addChild(curtain, 1);
    // The wait has to outlast the flips. They start at 0.75 s, the last slot begins 0.7 s later
    // and its card takes 0.8 s, so all is still at 2.25 s, before the curtain starts to close at
    // 3.0 s. Slowing the flips uses up that margin.
    curtain->runAction(g2d::Sequence::create(g2d::DelayTime::create(kCurtainWait),
                                             g2d::FadeIn::create(kCurtainFade),
                                             g2d::CallFunc::create([this] { cbStart(this); })));
}

g2d::Point SceneBattleVersus::slotPosition(int slot, float base) const {
    // Four slots to a row, the second row below the first. With a card of 60 by 80, slot 5 is
    // column 1 of row 1: x = 1 * 63 + 47 = 110 and y = base - 85.
    return g2d::Point(static_cast<float>(slot % 4) * (cardSize_.width + 3) + 47,
                      base - static_cast<float>(slot / 4) * (cardSize_.height + 5));
}

// Real cards carry the tag the flip looks for; an empty slot shows a back (mine) or the stock card
// (the opponent's), and every slot starts under a cover.
void SceneBattleVersus::addParty(g2d::Node* content, const std::vector<BattleAttack>& party, float base,
                                 bool opponent, Side side) {
    // The loop runs over the slots, not the party: entries past the eighth are ignored, and a
    // shorter party leaves the rest as empty slots.
    for (int slot = 0; slot < kSlots; ++slot) {
        g2d::Node* card = nullptr;
        if (static_cast<std::size_t>(slot) < party.size()) {
            card = Card::createCardView(party[static_cast<std::size_t>(slot)].cardId, kCardViewKind);
            // Set only when the view could be made. A party card without a view is treated as an
            // empty slot below.
            if (card) card->setTag(kRealCardTag);
        }
        // The stock card gets no tag, so flip() leaves its cover in place.
        if (card == nullptr && opponent) card = Card::createCardView(kMeasuredCard, kCardViewKind);
        if (card == nullptr) card = cardBack();
        const g2d::Point at = slotPosition(slot, base);
        card->setPosition(at);
        content->addChild(card);
        // Added after its card at the same order and position, so it is drawn on top. The arrays
        // keep plain pointers to both, while the content node holds them as children.
        g2d::Sprite* cover = cardBack();
        cover->setPosition(at);
        content->addChild(cover);
        (*side.cards)[static_cast<std::size_t>(slot)] = card;
        (*side.covers)[static_cast<std::size_t>(slot)] = cover;
    }
}

void SceneBattleVersus::addBar(g2d::Node* content) {
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    g2d::Sprite* bar = vu::addSpriteFrame(
        content, "battle_vs_bar.png", g2d::Point(window.width / 2, window.height / 2), 1, vu::kAlignCenter);
    bar->setOpacity(0);
    // The fade and the pause add up to the 0.75 s of kFlipAt, which is not read here, so the two
    // have to be kept in step.
    bar->runAction(g2d::Sequence::create(g2d::FadeIn::create(0.5f), g2d::DelayTime::create(0.25f),
                                         g2d::CallFunc::create([this] { cbCardFlip(this); })));
    const g2d::Size size = bar->getContentSize();
    g2d::Sprite* emblem = vu::addSpriteFrame(
        bar, "battle_vs.png", g2d::Point(size.width / 2, size.height / 2), 1, vu::kAlignCenter);
    emblem->setOpacity(0);
    // The emblem starts unseen at ten times its size, waits until the bar has faded in, then drops
    // to normal size in 0.2 s. It lands at 0.7 s, just before the cards begin to turn.
    emblem->setScale(10);
    emblem->runAction(
        g2d::Sequence::create(g2d::DelayTime::create(0.5f),
                              g2d::Spawn::create(g2d::ScaleTo::create(0.2f, 1), g2d::FadeIn::create(0.2f))));
    addBarLabels(bar);
}

void SceneBattleVersus::addBarLabels(g2d::Node* bar) {
    const g2d::Size size = bar->getContentSize();
    const float middle = size.height / 2;
    const AccountModel& account = AccountModel::inst();
    const BattleEnemyInfo& enemy = BattleModel::inst().enemyBattleInfo;
    // Positions are relative to the bar, with the player on the left and the opponent on the
    // right. A level 20 wide centred at 18 ends at 28, which keeps it clear of the nickname
    // starting at 40.
    fadingLabel(bar, levelText(account.level), g2d::Point(18, middle), vu::kAlignCenter, kLevelWidth);
    fadingLabel(bar, levelText(enemy.level), g2d::Point(size.width - 17, middle), vu::kAlignCenter,
                kLevelWidth);
    fadingLabel(bar, account.nick, g2d::Point(40, middle), vu::kAlignLeft | vu::kAlignMiddle, kNickWidth);
    fadingLabel(bar, enemy.nick, g2d::Point(size.width - 40, middle), vu::kAlignRight | vu::kAlignMiddle,
                kNickWidth);
}

// --- flips and hand-over --------------------------------------------------------------------------------

void SceneBattleVersus::cbCardFlip(g2d::Ref* /*sender*/) {
    // Played once for the whole wave, not per card.
    ZR_ENGINE::ZR_Sound::GetInstance()->playEffect(kFlipSound, false);
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        // Both sides get the same slot number, so the two parties turn in step.
        flip(myCards_[i], myCovers_[i], slot);
        flip(enemyCards_[i], enemyCovers_[i], slot);
    }
    ++flipCount_;
}

// The cover swells and narrows away while the card turns edge-on and springs back face up.
void SceneBattleVersus::flip(g2d::Node* card, g2d::Node*& cover, int slot) {
    // Untagged slots stay covered, and a slot whose cover has already gone is skipped.
    if (card == nullptr || cover == nullptr || card->getTag() != kRealCardTag) return;
    g2d::Node** gone = &cover;  // the page outlives its covers' actions
    const float delay = static_cast<float>(slot) * kFlipStep;
    // After the slot's delay the cover takes 0.3 s. Its array entry is set to null before the node
    // removes itself, so the cover getters do not hand out a removed node.
    cover->runAction(
        g2d::Sequence::create(g2d::DelayTime::create(delay), g2d::ScaleTo::create(0.1f, 0.48f, 0.49f),
                              g2d::DelayTime::create(0.1f), g2d::ScaleTo::create(0.1f, 0.1f, 0.49f),
                              g2d::CallFunc::create([gone] { *gone = nullptr; }), g2d::RemoveSelf::create()));
    // The card is narrow from 0.1 to 0.2 s and has opened again by 0.3 s, the moment the cover is
    // gone. It settles at the absolute scale 1, whatever scale the view was created with.
    card->runAction(g2d::Sequence::create(
        g2d::DelayTime::create(delay), g2d::ScaleTo::create(0.1f, 0.1f, 1.05f), g2d::DelayTime::create(0.1f),
        g2d::ScaleTo::create(0.1f, 1.05f), g2d::DelayTime::create(0.2f), g2d::ScaleTo::create(0.3f, 1)));
}

void SceneBattleVersus::cbStart(g2d::Ref* /*sender*/) {
    // The battle's settings are static, so they are written before the scene changes and remain
    // when this page is gone. Card ids left by an earlier opponent are cleared to 0.
    ScenePuzzle::totalArea = 1;
    ScenePuzzle::clearTreasure();
    ScenePuzzle::enemyCardID.fill(0);
    ScenePuzzle::gameMode = ScenePuzzle::MODE_PVP;
    // Backing out after the battle leads home.
    GameData::getInstance()->setPrevPage(PageFactories::kHomePage, 0);
    SceneEyeCatch::mode = SceneEyeCatch::kModeLoading;
    ZR_ENGINE::ZR_Engine::changeScene(SceneEyeCatch::scene());
}

}  // namespace KRV
