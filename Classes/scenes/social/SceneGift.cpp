/*
 * Shows the page for taking gifts and spending attendance tickets, as two tabs of one screen. On
 * entering, finished emblem rewards come first and replace the page's contents; otherwise the
 * chosen tab either asks the server for the gift list or draws the ticket panel. Taking a gift or
 * using a ticket sends a request, and its reply moves on to SceneReward or opens this page anew.
 * The replies' contents are read from shared models, not from the data handed to the callbacks.
 * The tab lives in a static because each switch builds a new scene.
 */
#include "scenes/social/SceneGift.h"

#include "Engine/ZR_Engine.h"
#include "battle/ScenePuzzle.h"
#include "data/Card.h"
#include "data/Item.h"
#include "data/model/AttendanceModel.h"
#include "data/model/LoginInfoModel.h"
#include "data/model/MedalListModel.h"
#include "frame/GameData.h"
#include "frame/PopupDialog.h"
#include "frame/PopupManager.h"
#include "frame/ScreenScene.h"
#include "frame/SheetPictures.h"
#include "net/HttpRequest/HttpRequestAttendance.h"
#include "net/HttpRequest/HttpRequestGift.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "scenes/battle/SceneReward.h"
#include "scenes/entry/SceneHelp.h"
#include "scenes/entry/SceneTuto.h"
#include "scenes/social/SocialCallbacks.h"
#include "scenes/social/SocialPalette.h"
#include "scenes/social/TabStrip.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/TableNode.h"
#include "ui/TableView.h"
#include "ui/VuClip.h"
#include "ui/VuLayout.h"
#include "ui/VuLoadingBar.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRFlurry.h"

namespace KRV {

// Outlives the page: the tab handlers write it and then open a new scene, whose onEnter reads it
// to decide what to draw.
int SceneGift::indexTab = 0;

namespace {

using namespace SocialPalette;

constexpr const char* kRowPicture = "box_common.png";
constexpr const char* kTicketPicture = "rewardicon_attendanceticket.png";
constexpr float kStripFromTop = 45;
constexpr float kHeaderFromTop = 67;
constexpr float kHelpRight = 147.5f;
constexpr float kTabSize = 14;
constexpr float kRowTextSize = 12;
constexpr float kMessageWidth = 290;
constexpr float kPanelSize = 320;
constexpr int kLeftMiddle = vu::kAlignLeft | vu::kAlignMiddle;
const g2d::Color3B kGrey(190, 190, 190);

float screenWidth() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.width;
}

// Shrinks only: a text 400 wide with a limit of 290 gets the scale 0.725, while a shorter one is
// left alone. The measured width is the unscaled one, so a scale set earlier would be replaced,
// not multiplied.
void fitWidth(g2d::Node* node, float width) {
    const float shown = node->getContentSize().width;
    if (shown > width) node->setScale(width / shown);
}

// Joins the localized name and the number, so a value of 5 reads as the name followed by " X 5".
std::string counted(const char* group, const char* key, int n) {
    return vu::text(group, key) + " X " + std::to_string(n);
}

// A picture from the sheets on the reward frame, or on its own.
SceneGift::RowReward framed(std::string frame, std::string text, float scale = 1, bool onBox = true) {
    SceneGift::RowReward reward;
    reward.picture = SceneGift::RowReward::Picture::kFrame;
    reward.frame = std::move(frame);
    reward.scale = scale;
    reward.onRewardBox = onBox;
    reward.text = std::move(text);
    return reward;
}

// The counted kinds whose row is a picture on the reward frame and "TEXT X n".
struct CountedRow {
    // Compared with a gift's giftType in rowReward. A kind handled in that switch never reaches
    // this table.
    int kind;
    const char* frame;
    float scale;
    const char* group;
    const char* key;
};
// A new counted kind needs only a line here, provided its picture is in a sheet that onEnter
// loads. Kinds 26 to 29 share one text and differ in the picture alone.
constexpr CountedRow kCountedRows[] = {
    {5, "icon_reward_gem.png", 1, "MYINFO", "GEM"},
    {8, "icon_reward_ticket.png", 1, "SHOP", "RANDOMBOX"},
    {10, "icon_king_superrandombox.png", 0.8f, "SHOP", "S_RANDOMBOX"},
    {14, "devil_envelope_mini.png", 1, "SHOP", "DEVIL_CASTLE_TICKET"},
    {16, "icon_goldticket_mini.png", 1, "SHOP", "GOLDPACK_TICKET"},
    {17, "icon_platinumticket_mini.png", 1, "SHOP", "PLATINUM_TICKET"},
    {18, "shop_item_battlewine.png", 0.45f, "SHOP", "BATTLE_WINE"},
    {19, "envelope_hellgate.png", 1, "HELLGATE", "HELL_ENVELOPE"},
    {20, "envelope_battle.png", 1, "BATTLE", "GLADIATOR_ENVELOPE"},
    {21, "icon_equipmentticket_mini.png", 1, "SHOP", "EQUIP_PACK_TICKET"},
    {22, "icon_reward_mixstone.png", 1, "SHOP", "ENCHANT_STONE"},
    {23, "icon_attendanceticket_mini.png", 1, "ATTENDANCE", "TICKET"},
    {24, "shop_item_battlecoin.png", 0.45f, "SHOP", "BATTLE_COIN"},
    {25, "shop_item_hellwine.png", 0.45f, "SHOP", "HELL_WINE"},
    {26, "syntheticstone_red.png", 0.45f, "INVOLVE", "BEYOND_STONE"},
    {27, "syntheticstone_blue.png", 0.45f, "INVOLVE", "BEYOND_STONE"},
    {28, "syntheticstone_green.png", 0.45f, "INVOLVE", "BEYOND_STONE"},
    {29, "syntheticstone_yellow.png", 0.45f, "INVOLVE", "BEYOND_STONE"},
};

// The six colours' names, 1 to 6, of one group and prefix ("EMBLEM_", "_KEY").
std::string colourName(const char* group, int n, bool emblem) {
    static const char* const kColours[] = {"SKY", "RED", "ORANGE", "GREEN", "BLUE", "VIOLET"};
    // Guards the array index. For 2 the key is EMBLEM_RED with the emblem flag and RED_KEY without
    // it; outside 1 to 6 the text is empty and addGiftRow draws no label.
    if (n < 1 || n > 6) return "";
    const std::string colour = kColours[n - 1];
    return vu::text(group, (emblem ? "EMBLEM_" + colour : colour + "_KEY").c_str());
}

// Platinum emblems 1 to 6 with their colour's name, normal ones from 7 without a text.
SceneGift::RowReward emblemRow(int n) {
    // Two picture series share one number range: 1 to 6 become platinum pictures 0 to 5, and 7
    // onwards become normal pictures from 0, so 9 shows normal_emblem_2.png. Below 1 a default
    // reward is returned.
    if (n < 1) return {};
    if (n <= 6) return framed(vu::formatText("platinum_emblem_%d.png", n - 1), colourName("MEDAL", n, true));
    return framed(vu::formatText("normal_emblem_%d.png", n - 7), "");
}

}  // namespace

void SceneGift::resetStatics() {
    indexTab = 0;
}

SceneGift* SceneGift::create() {
    return initialisedScreen(new SceneGift(), kName);
}

g2d::Scene* SceneGift::scene() {
    // Hands over its own address as well, so the helper gets a function that can build this page
    // again.
    return screenScene(create(), PopupStack::kStartOver, &SceneGift::scene);
}

float SceneGift::screenHeight() {
    return ZR_ENGINE::ZR_Engine::WIN_SIZE.height;
}

void SceneGift::onEnter() {
    // Set ahead of the base class's onEnter, so the value is in place when that runs.
    _viewType = kViewMoney;
    SceneTabMenuBase::onEnter();
    ZR_ENGINE::ZR_Engine::setCurrentLayer(this);
    for (const char* sheet :
         {"common.plist", "emblem.plist", "quest.plist", "shop.plist", "reward.plist", "item_icon.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // The sample sheets keep the tabs, the header's shadow and the help button in sheets of other screens.
    for (const char* sheet : {"roulette.plist", "battle_new.plist", "bossclear.plist"})
        g2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    // Pointers from an earlier stay on stage are dropped before anything is built. The emblem
    // offer below returns with them still null, which is why showList and drawAttendancePanel test
    // list_.
    list_ = nullptr;
    header_ = nullptr;
    getAll_ = nullptr;
    ticketLabel_ = nullptr;
    useButtons_.fill(nullptr);
    GameData::getInstance()->setPrevPage(kName, 0);
    // Pending emblem rewards take over the page: no tabs or list are built, and the dialog's
    // button leads on to the reward scene.
    if (offerEmblemRewards()) return;
    buildTabs();
    list_ = vu::TableView::create();
    // The list has to exist before either tab's contents, since gift rows and the ticket panel are
    // both pushed into it.
    list_->initWithSize(g2d::Size(kListWidth, screenHeight() - kListHeightMargin));
    list_->setPosition(g2d::Point(0, kListY));
    list_->setGap(kRowGap);
    vu::addClippedList(this, list_, 1);
    // The ticket panel is drawn from AttendanceModel as it stands, without a request; only the
    // gift tab asks the server.
    if (indexTab == kAttendanceTab) {
        drawAttendancePanel();
        return;
    }
    askForList();
}

void SceneGift::onExit() {
    SceneTabMenuBase::onExit();
}

// --- emblem rewards ------------------------------------------------------------------------------------

bool SceneGift::offerEmblemRewards() {
    const MedalListModel& medals = MedalListModel::inst();
    const char* text = nullptr;
    // Platinum has precedence: if both kinds are waiting, one dialog with the platinum text is
    // shown. Pending random boxes count as platinum here.
    if (!medals.pletinumCompleteCards.empty() || !medals.pendingRandomBoxes.empty()) {
        ZRFlurry::EventLogParameter("EMBLEM", "COMPLET", "PLATINUM EMBLEM COMPLET");
        text = "COMPLETE_PLETINUM";
    } else if (!medals.normalCompleteCards.empty()) {
        ZRFlurry::EventLogParameter("EMBLEM", "COMPLET", "EMBLEM COMPLET");
        text = "COMPLETE_NORMAL";
    }
    // Tells onEnter that nothing is pending and the normal page can be built.
    if (text == nullptr) return false;
    PopupDialog::addOKDialog(this, vu::text("COMMON", "NOTICE"), vu::text("MEDAL", text), this,
                             menu_selector(SceneGift::cbShowEmblemReward));
    return true;
}

// A fresh reveal of every pending card and box, so nothing of an earlier grant is shown again.
void SceneGift::cbShowEmblemReward(g2d::Ref* /*sender*/) {
    // Clearing has to come before taking, or the rewards just collected would be thrown away.
    SceneReward::clearLists();
    SceneReward::takeEmblemRewards();
    // Set before SceneReward::scene() runs, so the mode is already right while that scene is made.
    ScenePuzzle::gameMode = kRewardGameMode;
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

// --- tabs ----------------------------------------------------------------------------------------------

void SceneGift::buildTabs() {
    // Both tabs and the help button are children of this strip, so their x values are relative to
    // it and the header moves as a whole.
    g2d::Node* strip = g2d::Node::create();
    strip->setContentSize(g2d::Size(kTitleBarWidth, kTitleBarHeight));
    strip->setPosition(g2d::Point(screenWidth() / 2, screenHeight() - kStripFromTop));
    addChild(strip, kTitleBarDepth);
    addTab(strip, kGiftTab, vu::text("GIFT", "MAIL_BOX"), menu_selector(SceneGift::cbSelectGift), -87);
    addTab(strip, kAttendanceTab, vu::text("ATTENDANCE", "TICKET"),
           menu_selector(SceneGift::cbSelectAttendance), 43);
    // While a tutorial step is stored the help button is still drawn, but gets neither target nor
    // handler and so leads nowhere.
    const bool helpWorks = SceneTuto::saveIndexTutorial == 0;
    help_ = vu::addButton(strip, SheetPictures::cachedFrame("button_help.png"),
                          SheetPictures::cachedFrame("button_help_down.png"), helpWorks ? this : nullptr,
                          helpWorks ? menu_selector(SceneGift::cbHelp) : nullptr, g2d::Point(kHelpRight, 0),
                          1, vu::kAlignRight | vu::kAlignMiddle, kHelpPriority, false);
    if (help_) help_->clickSound = "ew_btn_01.mp3";
}

void SceneGift::addTab(g2d::Node* strip, int tab, const std::string& caption, g2d::SEL_MenuHandler handler,
                       float x) {
    TabStrip::Look look;
    look.picture = "topic_tab1d2";
    look.captionSize = kTabSize;
    look.z = 1;
    look.priority = kTabPriority;
    // The tab's number is also its slot in tabs_, and the one equal to indexTab is drawn as
    // selected.
    tabs_[static_cast<std::size_t>(tab)] =
        TabStrip::addGroupTab(strip, look, caption, indexTab == tab, this, handler, g2d::Point(x, 0));
}

void SceneGift::cbSelectGift(g2d::Ref* /*sender*/) {
    // The tab is stored first, because the new scene reads it when it enters. Pressing the
    // selected tab therefore reloads the page.
    indexTab = kGiftTab;
    ZR_ENGINE::ZR_Engine::changeScene(SceneGift::scene());
}

void SceneGift::cbSelectAttendance(g2d::Ref* /*sender*/) {
    indexTab = kAttendanceTab;
    ZR_ENGINE::ZR_Engine::changeScene(SceneGift::scene());
}

void SceneGift::cbHelp(g2d::Ref* /*sender*/) {
    SceneHelp::mode = 0;
    ZR_ENGINE::ZR_Engine::changeScene(SceneHelp::scene());
}

// --- gift list -----------------------------------------------------------------------------------------

void SceneGift::askForList() {
    // Hidden again in ncbGetList, whether the request worked or not.
    vu::showLoadingBar(this);
    HttpRequest::Gift::getList(LoginInfoModel::inst().key, this,
                               httpcallback_selector(SceneGift::ncbGetList));
}

// After an error the model keeps what it held, and the list shows that.
void SceneGift::ncbGetList(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // The result is not used, as the list is drawn in either case.
    SocialCallbacks::failed(error);
    showList();
}

std::string SceneGift::rowMessage(const GiftInfoModel& gift) {
    // A text sent with the gift wins over the stock messages.
    if (!gift.msg.empty()) return gift.msg;
    static const char* const kStock[] = {"MSG_HELLGATE", "MSG_CHECK", "MSG_LOCALCLEAR", "MSG_RENT",
                                         "MSG_PERFECT",  "MSG_DAILY", "MSG_RANK"};
    const int type = gift.msgType;
    // Types count from 1 and the array from 0: type 1 gives MSG_HELLGATE and type 7 MSG_RANK,
    // while 0 or 8 falls back to MSG_DEFAULT.
    return vu::text("GIFT", type >= 1 && type <= 7 ? kStock[type - 1] : "MSG_DEFAULT");
}

// Only describes the row; addGiftRow creates the nodes. The meaning of giftValue depends on the
// type: an id for cards and items, a picture number for emblems and keys, an amount for the
// counted kinds.
SceneGift::RowReward SceneGift::rowReward(const GiftInfoModel& gift) {
    const int n = gift.giftValue;
    RowReward reward;
    switch (gift.giftType) {
        case 1:
            reward.picture = RowReward::Picture::kCard;
            reward.scale = 0.6f;
            reward.onRewardBox = true;
            reward.text = vu::text("COLLECTION", "CARD");
            return reward;
        case 2:
            reward.picture = RowReward::Picture::kItem;
            reward.scale = 0.65f;
            reward.text = vu::text("ITEM", "ITEM");
            return reward;
        // Types 3, 6 and 7 pass false for the box, so their pictures stand without the reward
        // frame behind them.
        case 3:
            return framed("coin_card.png", counted("BUTTON", "GOLD", n), 1, false);
        case 4:
            return emblemRow(n);
        case 6:
            return framed("wine_card.png", counted("MYINFO", "WINE", n), 1, false);
        case 7:
            return framed("protecter_card.png", counted("SHOP", "LOCK", n), 1, false);
        case 9:
            return framed("icon_reward_fp.png", vu::formatText(vu::text("GIFT", "GIFT_FP"), n));
        case 11:
            // The number picks both picture and name: 3 gives key_3.png with the text of
            // ORANGE_KEY.
            return framed(vu::formatText("key_%d.png", n), colourName("SHOP", n, false));
        default:
            break;
    }
    for (const CountedRow& row : kCountedRows)
        if (row.kind == gift.giftType) return framed(row.frame, counted(row.group, row.key, n), row.scale);
    // A type found neither above nor in the table keeps the default reward and brings no text of
    // its own; its row still has a message and a take button.
    return reward;
}

void SceneGift::showList() {
    // There is no list when the emblem dialog took the page's place.
    if (list_ == nullptr) return;
    // Rows of an earlier answer go first, so asking again after a refused take does not double
    // them.
    list_->clearAllcreate();
    const std::vector<GiftInfoModel>& gifts = GiftListModel::inst().gifts;
    // The newest gift is the server's last record: it shows at the top.
    for (int index = static_cast<int>(gifts.size()) - 1; index >= 0; --index) addGiftRow(index);
    showGetAll();
}

void SceneGift::addGiftRow(int index) {
    const GiftInfoModel& gift = GiftListModel::inst().gifts[static_cast<std::size_t>(index)];
    const float width = screenWidth();
    // Measured from the row's own picture, so the row's height and all positions derived from it
    // follow the artwork.
    const g2d::Size box = SheetPictures::cachedFrame(kRowPicture)->getContentSize();
    vu::TableNode* row = vu::TableNode::create();
    row->setContentSize(g2d::Size(kListWidth, box.height));
    vu::addSpriteFrame(row, kRowPicture, g2d::Point(width / 2, 0), 0, vu::kAlignBottom | vu::kAlignHCenter);
    list_->push_back(row);
    const float h = box.height;
    vu::Button* take = GameData::addBlueButton(
        row, vu::text("GIFT", "BTN_GET"), this, menu_selector(SceneGift::cbGetGift),
        g2d::Point(width / 2 + 104, h / 2 - 12), 1, vu::kAlignCenter, kRowPriority, false);
    // The tag is the index into the model's gifts, not the place on screen. With three gifts the
    // top row carries 2, and cbGetGift uses it to find the record.
    if (take) take->setTag(index);
    g2d::LabelTTF* message = vu::addLabel(row, rowMessage(gift), nullptr, kRowTextSize, kYellow,
                                          g2d::Point(width / 2 - 90, h / 2 + 15), 1, kLeftMiddle);
    // Long messages are scaled down instead of wrapped, since the row has one line for them.
    fitWidth(message, kMessageWidth);
    const RowReward reward = rowReward(gift);
    const g2d::Point at(width / 2 - 120, h / 2);
    // The frame is at depth 1 and the picture at depth 2 on the same point, so the picture shows
    // in front.
    if (reward.onRewardBox) vu::addSpriteFrame(row, "reward_box.png", at, 1, vu::kAlignCenter);
    g2d::Node* picture = nullptr;
    if (reward.picture == RowReward::Picture::kCard)
        picture = Card::createCardView(gift.giftValue, 4);
    else if (reward.picture == RowReward::Picture::kItem)
        picture = Item(gift.giftValue).createItemView();
    else if (reward.picture == RowReward::Picture::kFrame)
        picture = SheetPictures::cachedFrame(reward.frame);
    // Scale and position are set here for all three sources alike, so a card, an item and a sheet
    // picture end up centred on the same spot.
    if (picture != nullptr) {
        picture->setScale(reward.scale);
        vu::setAnchorAlignment(picture, vu::kAlignCenter, at);
        row->addChild(picture, 2);
    }
    if (!reward.text.empty())
        vu::addLabel(row, reward.text, nullptr, kRowTextSize, kWhite, g2d::Point(width / 2 - 90, h / 2 - 10),
                     g2d::Size(150, 20), g2d::TextHAlignment::LEFT, 1, kLeftMiddle);
}

// The header is built again with the list, so a list asked for twice shows one.
void SceneGift::showGetAll() {
    // The old header owns its box and button, so removing it takes them along. getAll_ is set
    // again below and does not keep pointing at the removed button.
    if (header_ != nullptr) header_->removeFromParentAndCleanup(true);
    header_ = g2d::Node::create();
    addChild(header_, 1);
    const float y = screenHeight() - kHeaderFromTop;
    const float x = screenWidth() / 2;
    g2d::Sprite* shadow = vu::addSpriteFrame(header_, "list_shadow_long.png", g2d::Point(kListWidth / 2, y),
                                             1, vu::kAlignCenter);
    shadow->setScaleX(kShadowStretch);
    shadow->setScaleY(1.5f);
    g2d::Sprite* box =
        vu::addSpriteFrame(header_, "box_glass.png", g2d::Point(x, y), 2, vu::kAlignTop | vu::kAlignHCenter);
    vu::addLayerColor(header_, g2d::Color4B(0, 0, 0, 100), g2d::Size(255, 30), g2d::Point(x, y), 2,
                      vu::kAlignCenter);
    const g2d::Size size = box->getContentSize();
    getAll_ =
        GameData::addRedButton(box, vu::text("GIFT", "BTN_GETALL"), this, menu_selector(SceneGift::cbGetAll),
                               g2d::Point(size.width - 10, size.height / 2), 1,
                               vu::kAlignRight | vu::kAlignMiddle, kGetAllPriority, false);
    // With no gifts the button stays visible but is switched off.
    if (getAll_ && GiftListModel::inst().gifts.empty()) getAll_->setOff();
    vu::addLabel(box, vu::text("GIFT", "GIFT_DESC"), nullptr, kRowTextSize, kWhite,
                 g2d::Point(25, size.height - 15), g2d::Size(170, 30), g2d::TextHAlignment::LEFT, 1,
                 vu::kAlignLeft | vu::kAlignTop);
}

void SceneGift::cbGetGift(g2d::Ref* sender) {
    auto* button = dynamic_cast<vu::Button*>(sender);
    const GiftInfoModel* gift =
        SocialCallbacks::recordAt(GiftListModel::inst().gifts, SocialCallbacks::tagOf(button));
    // A sender without a matching record ends here, before any row is hidden or request sent.
    if (gift == nullptr) return;
    // The server is asked by the gift's key, since the tag is only a position in the local list.
    const int key = gift->key;
    // The row disappears before the server has answered. The model is not touched, so the tags of
    // the other rows still match their gifts.
    if (auto* row = dynamic_cast<vu::TableNode*>(button->getParent()); row && list_) {
        list_->removeNode(row);
        list_->resetChildrenPosition();
    }
    vu::showLoadingBar(this);
    HttpRequest::Gift::getGift(LoginInfoModel::inst().key, key, this,
                               httpcallback_selector(SceneGift::ncbGetGift));
}

void SceneGift::cbGetAll(g2d::Ref* /*sender*/) {
    vu::showLoadingBar(this);
    // Uses the same reply handler as a single take, so both lead to the reward scene or to a
    // rebuilt page.
    HttpRequest::Gift::getAll(LoginInfoModel::inst().key, this, httpcallback_selector(SceneGift::ncbGetGift));
}

// A refused take asks for the list again, so the row it hid comes back.
void SceneGift::ncbGetGift(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    if (SocialCallbacks::failed(error)) {
        askForList();
        return;
    }
    revealOrReopen();
}

void SceneGift::ncbGetAll(const std::string& error, const Json::Value& data) {
    ncbGetGift(error, data);
}

void SceneGift::revealOrReopen() {
    // The reward scene is opened only when SceneReward reports that it has something; otherwise a
    // new gift page loads the list again, without the gifts just taken.
    if (SceneReward::isExist()) {
        ScenePuzzle::gameMode = kRewardGameMode;
        ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
        return;
    }
    ZR_ENGINE::ZR_Engine::changeScene(SceneGift::scene());
}

// --- attendance tickets --------------------------------------------------------------------------------

void SceneGift::drawAttendancePanel() {
    if (list_ == nullptr) return;
    vu::TableNode* cell = vu::TableNode::create();
    // The whole panel is one list cell of fixed height, so it sits in the same clipped list as the
    // gift rows would.
    cell->setContentSize(g2d::Size(kPanelSize, kPanelSize));
    list_->push_back(cell);
    const float width = screenWidth();
    g2d::Sprite* panel =
        vu::addSpriteFrame(cell, "shop_box.png", g2d::Point(width / 2, kPanelSize), 0, vu::kAlignCenter);
    const g2d::Size size = panel->getContentSize();
    g2d::Sprite* icon = SheetPictures::cachedFrame(kTicketPicture);
    vu::addSprite(panel, icon, g2d::Point(icon->getContentSize().width / 2 + 17, size.height / 2 - 17), 1,
                  vu::kAlignCenter);
    g2d::LabelTTF* caption = vu::addLabel(panel, vu::text("ATTENDANCE", "TICKET"), nullptr, 12, kGrey,
                                          g2d::Point(10, size.height - 15), 1, kLeftMiddle);
    fitWidth(caption, 250);
    g2d::LabelTTF* description =
        vu::addLabel(panel, vu::text("ATTENDANCE", "DES8"), nullptr, 10, kNickOrange,
                     g2d::Point(size.width / 2 + 48, size.height / 2 + 9), 1, vu::kAlignCenter);
    fitWidth(description, 180);
    // Kept in a member because ncbUseTicket rewrites this count when the server has answered.
    ticketLabel_ = vu::addLabel(panel, vu::formatText("X %d", AttendanceModel::inst().Ticket), nullptr, 14,
                                kWhite, g2d::Point(size.width / 2 + 7, size.height / 2 - 41), 1, kLeftMiddle);
    g2d::Sprite* small = vu::addSpriteFrame(
        panel, kTicketPicture, g2d::Point(size.width / 2 - 32, size.height / 2 - 40), 1, vu::kAlignCenter);
    small->setScale(0.5f);
    for (int option = 0; option < kOptions; ++option) {
        // Rows go down in steps of 45: 230, then 185, then 140. The separator lies 21 below its
        // row, so the first is at 209, and the last row gets none.
        const float y = 230.0f - 45.0f * option;
        addOptionRow(cell, option, y);
        if (option + 1 < kOptions)
            vu::addSpriteFrame(cell, "spliter.png", g2d::Point(width / 2, y - 21), 1, vu::kAlignCenter);
    }
}

void SceneGift::addOptionRow(vu::TableNode* cell, int option, float y) {
    // The gold icon serves as the row's anchor: name, cost, button and ticket picture are its
    // children, with positions counted from its lower left corner.
    g2d::Sprite* anchor =
        vu::addSpriteFrame(cell, "icon_gold.png", g2d::Point(screenWidth() / 2 + 15, y), 1, vu::kAlignCenter);
    const float middle = anchor->getContentSize().height / 2 + 2;
    // Text keys count from 1 while options count from 0, so option 0 reads REWARD1.
    g2d::LabelTTF* name =
        vu::addLabel(anchor, vu::text("ATTENDANCE", vu::formatText("REWARD%d", option + 1).c_str()), nullptr,
                     14, kGrey, g2d::Point(-150, middle), 1, kLeftMiddle);
    fitWidth(name, 140);
    vu::addLabel(anchor, vu::formatText("X %d", kTicketCosts[static_cast<std::size_t>(option)]), nullptr, 14,
                 kWhite, g2d::Point(30, middle), 1, kLeftMiddle);
    vu::Button* use = GameData::addBlueButton(
        anchor, vu::text("ATTENDANCE", "BTN_USE"), this, menu_selector(SceneGift::cbIsUseTicket),
        g2d::Point(105, middle), 1, vu::kAlignCenter, kRowPriority, false);
    // cbIsUseTicket reads the option back from this tag.
    if (use) use->setTag(option);
    useButtons_[static_cast<std::size_t>(option)] = use;
    g2d::Sprite* ticket = vu::addSpriteFrame(anchor, kTicketPicture, g2d::Point(10, 11), 1, vu::kAlignCenter);
    ticket->setScale(0.5f);
}

void SceneGift::cbIsUseTicket(g2d::Ref* sender) {
    auto* button = dynamic_cast<g2d::Node*>(sender);
    // The tag later indexes kTicketCosts, so a sender that is no node or has a tag outside the
    // options is turned away here.
    if (button == nullptr || button->getTag() < 0 || button->getTag() >= kOptions) return;
    // Stored because the confirm dialog calls cbUseTicket with a sender of its own, which does not
    // carry the option.
    chosenOption_ = button->getTag();
    PopupDialog::addConfirmDialog(this, vu::text("ATTENDANCE", "BTN_USE"), vu::text("ATTENDANCE", "DES9"),
                                  this, menu_selector(SceneGift::cbUseTicket));
}

// The count stays as the server last told it: the use reply brings the new one.
void SceneGift::cbUseTicket(g2d::Ref* /*sender*/) {
    // Spares a request that cannot succeed by the count at hand. Having exactly the cost is enough
    // to go on.
    if (AttendanceModel::inst().Ticket < kTicketCosts[static_cast<std::size_t>(chosenOption_)]) {
        PopupDialog::addAlertDialog(this, vu::text("COMMON", "NOTICE"), vu::text("ERROR", "81"));
        return;
    }
    vu::showLoadingBar(this);
    // The server counts options from 1, so the first row is sent as 1.
    HttpRequest::Attendance::useTicket(LoginInfoModel::inst().key, chosenOption_ + 1, this,
                                       httpcallback_selector(SceneGift::ncbUseTicket));
}

void SceneGift::ncbUseTicket(const std::string& error, const Json::Value& /*data*/) {
    vu::hideLoadingBar();
    // On failure the page stays open with its old count, and the player can choose again.
    if (SocialCallbacks::failed(error)) return;
    const AttendanceModel& model = AttendanceModel::inst();
    if (ticketLabel_) ticketLabel_->setString(vu::formatText("X %d", model.Ticket));
    // Empties what an earlier reveal left behind, so the reward scene shows only what this ticket
    // brought.
    SceneReward::clearLists();
    // Each option fills a different list of SceneReward: the first an equipment ticket, the second
    // a gold ticket, any other a card. The option is the one stored before the request.
    if (chosenOption_ == 0) {
        SceneReward::equipTickets.push_back(model.Itemticket);
    } else if (chosenOption_ == 1) {
        SceneReward::goldTickets.push_back(model.Goldticket);
    } else {
        // The card is copied field by field from the attendance reply's record into the type that
        // SceneReward's list holds, and is marked as new.
        CardModel card;
        card.key = model.card.key;
        card.cardId = model.card.cardId;
        card.atk = model.card.atk;
        card.hp = model.card.hp;
        card.force = model.card.force;
        card.isNew = true;
        SceneReward::cardModels.push_back(card);
    }
    // As with the other rewards, the mode is set before the reward scene is created.
    ScenePuzzle::gameMode = kRewardGameMode;
    ZR_ENGINE::ZR_Engine::changeScene(SceneReward::scene());
}

}  // namespace KRV
