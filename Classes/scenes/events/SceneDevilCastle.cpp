// The devil's castle: the castle and story pages, the free-entry popup and the start of a run.
#include "scenes/events/SceneDevilCastle.h"

#include "Engine/ZR_Engine.h"
#include "battle/QuestBattleInputs.h"
#include "battle/ScenePuzzle.h"
#include "data/model/AccountModel.h"
#include "data/model/DevilInfoModel.h"
#include "data/model/LoginInfoModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestDevil.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/economy/SceneShop.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/events/DungeonStart.h"
#include "scenes/events/EventRows.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"

namespace KRV {

// These statics outlive the scene objects, which are rebuilt on every page change. resetStatics
// repeats the same starting values, so a new static has to be added in both places.
bool SceneDevilCastle::inDevil = false;
bool SceneDevilCastle::isTreasureBox = false;
int SceneDevilCastle::isAllClear = 0;
int SceneDevilCastle::curPartyHP = 0;
int SceneDevilCastle::totalExp = 0;
int SceneDevilCastle::totalGold = 0;
int SceneDevilCastle::mode = 0;
int SceneDevilCastle::diff = 0;

namespace {

constexpr float kRowWidth = EventRows::kWidth;
constexpr float kRowGap = 5;
constexpr float kLevelRowHeight = 40;
constexpr float kTextWidth = 280;
// The page number cbBuyTicket gives to the shop before opening it.
constexpr int kShopEtcPage = 2;
// The rule texts are looked up as RULE_DES1 to RULE_DES4; a further rule needs its text and a
// higher count here.
constexpr int kRuleCount = 4;
constexpr std::uint8_t kPopupOpacity = 220;
// Indexed by level like kLevelKeys and kFreeLevelColours. The loops run up to kFreeEntry, so each
// of the three tables needs at least that many entries.
const g2d::Color3B kLevelColours[] = {{165, 255, 130}, {255, 233, 128}, {236, 146, 255}};
const g2d::Color3B kFreeLevelColours[] = {{165, 255, 103}, {255, 233, 128}, {236, 146, 255}};
// The position in this table is also the difficulty number sent with the request, so the order
// can't change freely.
const char* const kLevelKeys[] = {"EASY", "NORMAL", "EXPERT"};
constexpr const char* kGoSound = "ew_btn_02.mp3";

std::string devilText(const char* key) {
    return vu::text("DEVIL", key);
}

// A "GO" button: lit when usable, greyed (both states) otherwise.
vu::Button* addGoButton(g2d::Node* parent, bool lit, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                        const g2d::Point& at, int tag, int priority) {
    // An unlit button uses the grey picture for both states, so pressing it changes nothing on
    // screen. Greying is only a look: whether a tap does something depends on the target and
    // handler passed in.
    g2d::Sprite* normal = SheetPictures::cachedFrame(lit ? "devil_b.png" : "devil_b_disable.png");
    g2d::Sprite* pressed = SheetPictures::cachedFrame(lit ? "devil_b_over.png" : "devil_b_disable.png");
    vu::Button* button =
        vu::addButton(parent, normal, pressed, target, handler, at, 1, vu::kAlignCenter, priority, false);
    // Carries the chosen entry to cbGoDevilCastleDialog, which reads nothing else from the button.
    button->setTag(tag);
    button->clickSound = kGoSound;
    // The caption is a sibling of the button, not its child. It shares the button's position and
    // sits one layer higher, so moving the button alone would leave it behind.
    vu::addLabel(parent, devilText("GO"), nullptr, 15, vu::kWhite, at, 2, vu::kAlignCenter);
    return button;
}

}  // namespace

// Besides the run's sums and flags this also puts the page back to the castle and the chosen entry
// back to easy with a ticket.
void SceneDevilCastle::resetStatics() {
    inDevil = false;
    isTreasureBox = false;
    isAllClear = 0;
    curPartyHP = 0;
    totalExp = 0;
    totalGold = 0;
    mode = 0;
    diff = 0;
}

SceneDevilCastle* SceneDevilCastle::create() {
    return initialisedScreen(new SceneDevilCastle(), kName);
}

g2d::Scene* SceneDevilCastle::scene() {
    return screenScene(create(), PopupStack::kStartOver, &SceneDevilCastle::scene);
}

// Builds the page at once from the account data, without a request. The static mode picks the
// page, so callers set it before the scene is created.
void SceneDevilCastle::onEnter() {
    for (const char* sheet : {"common.plist", "number.plist", "devil.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    SceneTabMenuBase::onEnter();
    list_ = addClippedContentList(kRowGap);
    // Hands the page number over with the name, so castle and story are told apart in the page
    // history.
    GameData::getInstance()->setPrevPage(kName, mode);
    addTitleBar(devilText("DEVIL_CASTLE"), "topic.png");
    // Any value other than kCastlePage opens the story.
    if (mode != kCastlePage) {
        showStory();
    } else {
        showDevilCastle();
    }
}

void SceneDevilCastle::onExit() {
    SceneTabMenuBase::onExit();
}

// --- pages ---------------------------------------------------------------------------------------

void SceneDevilCastle::showDevilCastle() {
    addTicketRow();
    // Runs over 0, 1 and 2, the entries that spend a ticket; the free entries 3 to 5 are offered
    // in the popup instead.
    for (int level = 0; level < kFreeEntry; ++level) addLevelRow(level);
    addFreeRow();
    addBannerRow();
    addSpliterRow();
    addRulesRow();
    addSpliterRow();
    addButtonRow(devilText("GO_STORY"), menu_selector(SceneDevilCastle::cbStory));
}

void SceneDevilCastle::showStory() {
    addTicketRow();
    addSpliterRow();
    addStoryRow();
    addSpliterRow();
    addButtonRow(devilText("GOBACK"), menu_selector(SceneDevilCastle::cbGoBack));
}

void SceneDevilCastle::addTicketRow() {
    vu::TableNode* row = EventRows::pictureRow("devil_img_1.png");
    vu::addLabel(row, vu::formatText(devilText("MY_TICKET_VAL"), {AccountModel::inst().devilTicket}), nullptr,
                 12, vu::kWhite, g2d::Point(25, 10), 1, vu::kAlignLeft | vu::kAlignBottom);
    GameData::addBlueButton(row, devilText("BUY_TICKET"), this, menu_selector(SceneDevilCastle::cbBuyTicket),
                            g2d::Point(260, 25), 1, vu::kAlignCenter, kTouchPriority, false);
    list_->push_back(row);
}

// The level indexes the key and colour tables, so it must be 0 to 2.
void SceneDevilCastle::addLevelRow(int level) {
    vu::TableNode* row = EventRows::newRow(kLevelRowHeight);
    vu::addLabel(row, devilText(kLevelKeys[level]), nullptr, 12, kLevelColours[level], g2d::Point(80, 20), 1,
                 vu::kAlignCenter);
    // Without a ticket the button turns grey but still works: it gets the handler that offers to
    // buy tickets. The count is read when the row is built, so a later change shows only after the
    // page is built again.
    const bool hasTicket = AccountModel::inst().devilTicket > 0;
    addGoButton(row, hasTicket, this,
                hasTicket ? menu_selector(SceneDevilCastle::cbGoDevilCastleDialog)
                          : menu_selector(SceneDevilCastle::cbBuyTicketDialog),
                g2d::Point(210, 20), level, kLevelTouchPriority);
    list_->push_back(row);
}

// Opens the popup where the difficulty is chosen, instead of starting a run itself.
void SceneDevilCastle::addFreeRow() {
    vu::TableNode* row = EventRows::newRow(kLevelRowHeight);
    vu::addLabel(row, devilText("FREE_ENTER"), nullptr, 12, vu::kWhite, g2d::Point(80, 20), 1,
                 vu::kAlignCenter);
    const bool hasFree = AccountModel::inst().devilFreeTicket != 0;
    // Unlike the ticket rows, a grey button here has no target and no handler, because there is
    // nothing to offer. cbFreeDialog doesn't read the tag; the popup's buttons carry their own.
    addGoButton(row, hasFree, hasFree ? this : nullptr,
                hasFree ? menu_selector(SceneDevilCastle::cbFreeDialog) : nullptr, g2d::Point(210, 20),
                kFreeEntry, kLevelTouchPriority);
    list_->push_back(row);
}

void SceneDevilCastle::addBannerRow() {
    vu::TableNode* row = EventRows::pictureRow("devil_banner.png");
    vu::addLabel(row, devilText("GREAT_GIFT"), nullptr, 11, vu::kWhite, g2d::Point(kRowWidth / 2, 13), 1,
                 vu::kAlignCenter);
    list_->push_back(row);
}

void SceneDevilCastle::addSpliterRow() {
    list_->push_back(EventRows::pictureRow("spliter.png"));
}

// Stacks the rules from the last to the first, upwards from the row's bottom edge. The height of
// the wrapped texts depends on the language, so the row starts with height 0 and gets its size at
// the end.
void SceneDevilCastle::addRulesRow() {
    vu::TableNode* row = EventRows::newRow(0);
    float top = 0;
    for (int rule = kRuleCount; rule >= 1; --rule) {
        // The text wraps at a fixed width, and the height of 0 leaves it free to grow with the
        // number of lines.
        g2d::LabelTTF* line =
            vu::addLabel(row, devilText(vu::formatText("RULE_DES%d", {rule}).c_str()), nullptr, 9, vu::kWhite,
                         g2d::Point(25, top + 5), g2d::Size(kTextWidth, 0), g2d::TextHAlignment::LEFT, 1,
                         vu::kAlignLeft | vu::kAlignBottom);
        // Finds the text's upper edge whatever its anchor is. With anchor 0, a line at 5 that is
        // 20 high ends at 25, so the next one is placed at 30.
        top = line->getPositionY() + line->getContentSize().height * (1 - line->getAnchorPoint().y);
    }
    vu::addLabel(row, devilText("RULE_TOPIC"), nullptr, 12, vu::kYellow, g2d::Point(25, top + 10), 1,
                 vu::kAlignLeft | vu::kAlignBottom);
    // Leaves 30 above the last rule: 10 for the gap under the heading and 20 for the heading
    // itself.
    row->setContentSize(g2d::Size(kRowWidth, top + 30));
    list_->push_back(row);
}

void SceneDevilCastle::addStoryRow() {
    vu::TableNode* row = EventRows::newRow(0);
    g2d::LabelTTF* story = vu::addLabel(row, devilText("STORY"), nullptr, 10, vu::kWhite, g2d::Point(20, 15),
                                        g2d::Size(kTextWidth, 0), g2d::TextHAlignment::LEFT, 1,
                                        vu::kAlignLeft | vu::kAlignBottom);
    // The text starts 15 above the bottom edge and the same is left free at the top, so a story
    // 200 high needs a row of 230.
    row->setContentSize(g2d::Size(kRowWidth, story->getContentSize().height + 30));
    list_->push_back(row);
}

void SceneDevilCastle::addButtonRow(const std::string& caption, g2d::SEL_MenuHandler handler) {
    EventRows::pushButtonRow(list_, kLevelRowHeight, caption, this, handler, kTouchPriority);
}

// --- free-entry popup ----------------------------------------------------------------------------

void SceneDevilCastle::cbFreeDialog(g2d::Ref* /*sender*/) {
    // freePopup_ also serves as the open flag, so a second tap can't stack another popup on the
    // first.
    if (freePopup_) return;
    const g2d::Size window = ZR_ENGINE::ZR_Engine::WIN_SIZE;
    freePopup_ = g2d::LayerColor::create(g2d::Color4B(0, 0, 0, kPopupOpacity), window.width, window.height);
    freePopup_->setTag(kFreePopupTag);
    addChild(freePopup_, 100);
    // A fully transparent button over the whole window. Its priority of -130 lies between the
    // level rows at -129 and the popup's own buttons at -131; keep that order when changing any of
    // them.
    vu::Button* shade = vu::addButton(
        freePopup_, g2d::LayerColor::create(g2d::Color4B(0, 0, 0, 0), window.width, window.height), this,
        menu_selector(SceneTabMenuBase::cbGrabEvent), g2d::Point(0, 0), 0, vu::kAlignLeft | vu::kAlignBottom,
        kPopupTouchPriority, true);
    shade->setName("free_entry_shade");
    const float middle = window.height / 2;
    for (int level = 0; level < kFreeEntry; ++level) {
        // Steps down by 60 from 120 above the middle. In a window 480 high the rows are at 360,
        // 300 and 240, with the cancel button at 140.
        const float y = middle + 120 - 60 * level;
        vu::addLabel(freePopup_, devilText(kLevelKeys[level]), nullptr, 12, kFreeLevelColours[level],
                     g2d::Point(80, y), 1, vu::kAlignCenter);
        // The tags become 3, 4 and 5, which marks these as free entries for cbGoDevilCastle. They
        // are always lit because addFreeRow connects the popup only when a free entry is there.
        addGoButton(freePopup_, true, this, menu_selector(SceneDevilCastle::cbGoDevilCastleDialog),
                    g2d::Point(210, y), kFreeEntry + level, kPopupButtonPriority);
    }
    GameData::addRedButton(freePopup_, vu::text("COMMON", "CANCEL"), this,
                           menu_selector(SceneDevilCastle::cbFreeDialogClose), g2d::Point(160, middle - 100),
                           1, vu::kAlignCenter, kPopupButtonPriority, false);
}

// The pointer has to be cleared after the removal: it would otherwise point at a removed layer,
// and cbFreeDialog would refuse to open the popup again.
void SceneDevilCastle::cbFreeDialogClose(g2d::Ref* /*sender*/) {
    if (!freePopup_) return;
    freePopup_->removeFromParentAndCleanup(true);
    freePopup_ = nullptr;
}

// --- actions --------------------------------------------------------------------------------------

void SceneDevilCastle::cbGoDevilCastleDialog(g2d::Ref* sender) {
    auto* node = dynamic_cast<g2d::Node*>(sender);
    if (!node) return;
    diff = node->getTag();
    PopupDialog::addConfirmDialog(this, vu::text("COMMON", "NOTICE"), devilText("DEVIL_NETWORK"), this,
                                  menu_selector(SceneDevilCastle::cbGoDevilCastle));
}

void SceneDevilCastle::cbGoDevilCastle(g2d::Ref* /*sender*/) {
    // During the tutorial only the step that hands out the starting cards lets a run start.
    if (SceneTuto::saveIndexTutorial != 0 && GameData::tutorialMark != 1) return;
    ScenePuzzle::gameMode = ScenePuzzle::MODE_DEVIL;
    vu::showLoadingBar(this);
    // Splits the entry into difficulty and payment: 1 is normal with a ticket, while 4 is normal
    // as a free entry, sent as difficulty 1 with freePlay true.
    const bool freePlay = diff >= kFreeEntry;
    HttpRequest::Devil::firstAttack(LoginInfoModel::inst().key, freePlay ? diff - kFreeEntry : diff, freePlay,
                                    this, httpcallback_selector(SceneDevilCastle::ncbGoDevilCastle));
}

// The JSON isn't read here; startBattle takes its data from DevilInfoModel.
void SceneDevilCastle::ncbGoDevilCastle(const std::string& error, const Json::Value& /*data*/) {
    if (DungeonStart::refused(this, error)) return;
    startBattle();
}

void SceneDevilCastle::startBattle() {
    // Passes the current page along with the name, as onEnter does for the page history.
    DungeonStart::start(this, QuestBattleInputs::fill(DevilInfoModel::inst()), kName, mode);
}

// Confirming leads to the same handler as the buy button in the ticket row.
void SceneDevilCastle::cbBuyTicketDialog(g2d::Ref* /*sender*/) {
    PopupDialog::addConfirmDialog(this, vu::text("COMMON", "NOTICE"), devilText("NOT_ENOUGH_TICKET"), this,
                                  menu_selector(SceneDevilCastle::cbBuyTicket));
}

void SceneDevilCastle::cbBuyTicket(g2d::Ref* /*sender*/) {
    // Set before the shop scene is created, in the same way as this screen's own mode.
    SceneShop::mode = kShopEtcPage;
    ZR_ENGINE::ZR_Engine::changeScene(SceneShop::scene());
}

// Switches pages by opening a fresh scene instead of refilling the list. The new scene reads mode
// in onEnter, so it has to be set first.
void SceneDevilCastle::cbStory(g2d::Ref* /*sender*/) {
    mode = kStoryPage;
    ZR_ENGINE::ZR_Engine::changeScene(SceneDevilCastle::scene());
}

// Leaves the choice of screen and page to the history and doesn't touch mode itself.
void SceneDevilCastle::cbGoBack(g2d::Ref* sender) {
    GameData::getInstance()->goPrevPage(sender);
}

}  // namespace KRV
