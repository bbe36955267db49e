/*
 * Shows a message box whose kind decides its buttons, and passes a button press on to the target
 * and handler stored for it. The add functions fill a Setup and give it to open(), which adds a
 * hidden dialog to the parent, applies the settings and shows it. Parts exist from the first
 * onEnter; title, content and kind set earlier are kept and applied then. A press closes the
 * dialog first and runs the action after. GameData's list of open dialogs is kept in step on
 * entering, leaving, closing and destruction.
 */
#include "frame/PopupDialog.h"

#include <algorithm>
#include <utility>

#include "Engine/ZR_Sound.h"
#include "data/model/AccountModel.h"
#include "data/model/FriendListModel.h"
#include "frame/GameData.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/sprite/Sprite.h"
#include "ui/Button.h"
#include "ui/FormatText.h"
#include "ui/Localization.h"
#include "ui/VuColours.h"
#include "ui/VuLayout.h"
#include "ui/VuMenus.h"
#include "ui/VuNodes.h"
#include "ui/ZRLog.h"

namespace KRV {

// The friend whose entry decides whether a kHeart dialog gets its heart button. It is shared by
// all dialogs and read while the buttons are built, so it must be set before such a dialog is
// opened.
std::string PopupDialog::frCode;

namespace {

constexpr int kCentred = vu::kAlignMiddle | vu::kAlignHCenter;
const g2d::Point kBackgroundCentre(160, 270);
constexpr float kContentMargin = 40;
constexpr float kContentLabelSize = 10;
constexpr float kTitleLabelSize = 14;
// Drops are measured down from the background's top edge and offsets sideways from its middle, so
// a pair with offset 55 has its centres 110 apart.
constexpr float kContentDrop = 90;
constexpr float kTitleDrop = 25;
constexpr float kButtonDrop = 188;
constexpr float kWineButtonDrop = 140;
constexpr float kPairOffset = 55;
constexpr float kTripleOffset = 75;
constexpr float kWinePairOffset = 45;
const g2d::Color3B kGreyHeart(64, 64, 64);

// Colour buttons as the game object's factories draw them.
constexpr const char* kClickSound = "ew_btn_01.mp3";
constexpr float kCaptionSize = 15;
constexpr float kCaptionFitWidth = 60;
// Also the usual scale: short captions are narrowed to 0.9 too, not drawn at full width.
constexpr float kCaptionMaxScale = 0.9f;
constexpr int kCaptionDepth = 2;

using vu::text;

// A missing frame gives an empty sprite instead of null, so the button is still built and can be
// pressed, just without that picture.
g2d::Sprite* frameOrEmpty(const char* name) {
    g2d::Sprite* sprite = g2d::Sprite::createWithSpriteFrameName(name);
    return sprite ? sprite : g2d::Sprite::create();
}

g2d::TextHAlignment hAlignFor(int alignment) {
    switch (alignment) {
        case PopupDialog::kAlignLeft:
            return g2d::TextHAlignment::LEFT;
        case PopupDialog::kAlignRight:
            return g2d::TextHAlignment::RIGHT;
        default:
            return g2d::TextHAlignment::CENTER;
    }
}

// A node 250 wide with a limit of 200 gets scale 0.8. A node that fits is set back to 1, so a
// short title isn't left squeezed by a longer one before it. The content size doesn't include the
// scale, so repeated calls don't add up.
void squeezeToWidth(g2d::Node* node, float maxWidth) {
    const float width = node->getContentSize().width;
    node->setScaleX(width > maxWidth ? maxWidth / width : 1.0f);
}

// A caption 50 wide gets 0.9. At 64 the ratio 60 / 64 is about 0.94 and the cap of 0.9 still wins;
// at 100 the scale is 0.6, which brings it to the full 60.
void fitCaption(g2d::LabelTTF* caption) {
    const float width = caption->getContentSize().width;
    const float scale =
        width > kCaptionFitWidth ? std::min(kCaptionFitWidth / width, kCaptionMaxScale) : kCaptionMaxScale;
    caption->setScaleX(scale);
}

}  // namespace

void PopupDialog::resetStatics() {
    frCode.clear();
}

// Null when init fails. The dialog is autoreleased and still has no background, labels or buttons;
// those come when it enters the stage.
PopupDialog* PopupDialog::create() {
    auto* dialog = new PopupDialog();
    if (!dialog->init()) {
        delete dialog;
        return nullptr;
    }
    return g2d::autoreleased(dialog);
}

// A dialog that goes with its screen while still open must not be left on the open-dialog list.
PopupDialog::~PopupDialog() {
    GameData::getInstance()->removeOpenDialog(this);
}

void PopupDialog::onEnter() {
    PopupLayer::onEnter();
    // A missing background marks the first entry. Parts are built before the pending settings are
    // applied, since those write to the labels and place buttons by the background's size.
    if (background_ == nullptr) {
        isOpen_ = true;
        GameData::getInstance()->addOpenDialog(this);
        buildParts();
        applyPendingSettings();
        ZR_ENGINE::ZR_Sound::GetInstance()->playEffect(kOpenSound, false);
    } else if (isOpen_) {
        // Leaving the stage took the dialog off the list, so coming back must put it on again. One
        // that has been closed may still be a hidden child and is not listed.
        GameData::getInstance()->addOpenDialog(this);
    }
}

// Off the stage the dialog cannot be answered, so the back key must not reach it.
void PopupDialog::onExit() {
    GameData::getInstance()->removeOpenDialog(this);
    PopupLayer::onExit();
}

void PopupDialog::buildParts() {
    // Labels, buttons and extra nodes are children of this sprite, so their positions count from
    // its lower left corner.
    background_ = vu::addSprite(this, kBackgroundImage, kBackgroundCentre, 0, vu::kAlignCenter);
    const g2d::Size bg = background_->getContentSize();
    const std::string& font = GameData::getInstance()->getFontName();
    // The height of 0 lets the text wrap at the given width and grow as tall as it needs. The
    // alignment is read here, which is why open() sets it before adding the dialog.
    contentLabel_ = g2d::LabelTTF::create("", font, kContentLabelSize,
                                          g2d::Size(bg.width - kContentMargin, 0), hAlignFor(alignment_));
    titleLabel_ = g2d::LabelTTF::create("", font, kTitleLabelSize);
    titleLabel_->setColor(vu::kYellow);
    contentLabel_->setPosition(g2d::Point(bg.width / 2, bg.height - kContentDrop));
    titleLabel_->setPosition(g2d::Point(bg.width / 2, bg.height - kTitleDrop));
    background_->addChild(contentLabel_);
    background_->addChild(titleLabel_);
}

void PopupDialog::applyPendingSettings() {
    if (!title_.empty()) setTitle(title_);
    if (!content_.empty()) setContent(content_);
    // Done last, when the background is there to measure. Captions set in the meantime are picked
    // up too.
    if (kindPending_) buildButtons();
}

// The text is stored first: without a label yet, applyPendingSettings calls this again once there
// is one.
void PopupDialog::setTitle(const std::string& title) {
    title_ = title;
    if (titleLabel_ == nullptr) return;
    titleLabel_->setString(title);
    squeezeToWidth(titleLabel_, kMaxTitleWidth);
}

void PopupDialog::setContent(const std::string& content) {
    content_ = content;
    if (contentLabel_) contentLabel_->setString(content);
}

// Numbers run from 1 to kActionCount, one above the array index; others are ignored. For the first
// action call this after setType, which clears its target.
void PopupDialog::setAction(int index, g2d::Ref* target, g2d::SEL_MenuHandler handler) {
    if (index < 1 || index > kActionCount) return;
    actions_[index - 1] = Action{target, handler};
}

// Takes effect when buttons are next built, so it must come before setType; buttons already shown
// keep their text.
void PopupDialog::setCaption(int index, const std::string& caption) {
    if (index >= 1 && index <= kActionCount) captions_[index - 1] = caption;
}

// Null for a number out of range, for a button the kind doesn't have, and after the dialog has
// closed.
vu::Button* PopupDialog::getButton(int index) const {
    return index >= 1 && index <= kActionCount ? buttons_[index - 1] : nullptr;
}

// --- kinds ---------------------------------------------------------------------------------------

void PopupDialog::setType(int kind) {
    kind_ = kind;
    // The last message's first action must not fire from the new kind's button. Its handler stays,
    // but without a target runButtonAction calls nothing. The second and third actions are kept.
    actions_[0].target = nullptr;
    // Before the dialog is on the stage its parts don't exist yet: the buttons come on entering.
    kindPending_ = background_ == nullptr;
    if (!kindPending_) buildButtons();
}

void PopupDialog::buildButtons() {
    kindPending_ = false;
    // A dialog shown again gets the new kind's buttons only.
    removeButtons();
    const auto close = menu_selector(PopupDialog::cbClose);
    const auto action1 = menu_selector(PopupDialog::cbHander1);
    const auto action2 = menu_selector(PopupDialog::cbHander2);
    const auto action3 = menu_selector(PopupDialog::cbHander3);
    // A button wired to close leaves the stored actions alone, while action1 to action3 close the
    // dialog and then run theirs. So kAlert and kOK look the same, but kOK alone reports back. The
    // array place follows the button's position, not its action.
    switch (kind_) {
        case kAlert:
            buttons_[0] = addColourButton(Colour::Blue, text("BUTTON", "OK"), close, 0, kButtonDrop);
            break;
        case kCancelOnly:
            buttons_[0] = addColourButton(Colour::Red, text("BUTTON", "CANCEL"), close, 0, kButtonDrop);
            break;
        case kConfirm:
            buttons_[0] =
                addColourButton(Colour::Blue, text("BUTTON", "OK"), action1, -kPairOffset, kButtonDrop);
            buttons_[1] =
                addColourButton(Colour::Red, text("BUTTON", "CANCEL"), close, kPairOffset, kButtonDrop);
            break;
        case kOK:
            buttons_[0] = addColourButton(Colour::Blue, text("BUTTON", "OK"), action1, 0, kButtonDrop);
            break;
        // The colours are swapped against kConfirm: here the red left button acts and the blue OK
        // just closes.
        case kCounterAttack:
            buttons_[0] = addColourButton(Colour::Red, text("BUTTON", "COUNTER_ATTACK"), action1,
                                          -kPairOffset, kButtonDrop);
            buttons_[1] =
                addColourButton(Colour::Blue, text("BUTTON", "OK"), close, kPairOffset, kButtonDrop);
            break;
        case kHeart:
            addHeartSlot();
            // The OK button runs the second action, because the first belongs to the heart.
            buttons_[1] =
                addColourButton(Colour::Blue, text("BUTTON", "OK"), action2, kPairOffset, kButtonDrop);
            break;
        case kSelect:
            // kSelect and kThreeButtons take their texts from captions_, which must be filled
            // before this point; an empty caption gives a blank button.
            buttons_[0] = addColourButton(Colour::Blue, captions_[0], action1, -kPairOffset, kButtonDrop);
            buttons_[1] = addColourButton(Colour::Red, captions_[1], action2, kPairOffset, kButtonDrop);
            break;
        case kThreeButtons:
            buttons_[0] = addColourButton(Colour::Red, captions_[0], action1, -kTripleOffset, kButtonDrop);
            buttons_[1] = addColourButton(Colour::Blue, captions_[1], action2, 0, kButtonDrop);
            buttons_[2] = addColourButton(Colour::Blue, captions_[2], action3, kTripleOffset, kButtonDrop);
            break;
        case kSelectWine:
            // The pair sits 48 higher than usual (140 against 188 below the top) to leave the
            // normal row to the close button.
            buttons_[0] =
                addColourButton(Colour::Blue, captions_[0], action1, -kWinePairOffset, kWineButtonDrop);
            buttons_[1] =
                addColourButton(Colour::Blue, captions_[1], action2, kWinePairOffset, kWineButtonDrop);
            buttons_[2] = addColourButton(Colour::Blue, text("POPUP_BATTLE", "CLOSE"), close, 0, kButtonDrop);
            break;
        default:
            break;  // kind 8 and unknown kinds: no button
    }
}

// Places a button dx from the background's middle and drop below its top. On a background of 300
// by 240, kConfirm's OK lands at x 150 - 55 = 95 and y 240 - 188 = 52.
vu::Button* PopupDialog::addColourButton(Colour colour, const std::string& caption,
                                         g2d::SEL_MenuHandler handler, float dx, float drop) {
    const bool blue = colour == Colour::Blue;
    const g2d::Size bg = background_->getContentSize();
    vu::Button* button = vu::addButton(background_, frameOrEmpty(blue ? "button_blue.png" : "button_red.png"),
                                       frameOrEmpty(blue ? "button_blue_down.png" : "button_red_down.png"),
                                       frameOrEmpty("button_disable.png"), this, handler,
                                       g2d::Point(bg.width / 2 + dx, bg.height - drop), 0, kCentred,
                                       kButtonTouchPriority, true);
    if (button == nullptr) return nullptr;
    button->clickSound = kClickSound;
    g2d::LabelTTF* label =
        g2d::LabelTTF::create(caption, GameData::getInstance()->getFontName(), kCaptionSize);
    // As a child of the button the caption moves and disappears with it; its depth keeps it above
    // the button's face.
    button->addChild(label, kCaptionDepth);
    // Has to follow the label's creation with its text, since the scale comes from the measured
    // width.
    fitCaption(label);
    return button;
}

// Draws a disabled face with a grey heart first. If the friend can take a heart, a live button and
// a coloured heart are laid over the same spot; otherwise the grey pair stays and the first button
// remains null.
void PopupDialog::addHeartSlot() {
    const g2d::Size bg = background_->getContentSize();
    const g2d::Point slot(bg.width / 2 - kPairOffset, bg.height - kButtonDrop);
    vu::addSpriteFrame(background_, "button_disable.png", slot, 0, kCentred);
    vu::addSpriteFrame(background_, "icon_heart.png", slot, 1, kCentred)->setColor(kGreyHeart);
    if (!friendTakesHeart()) return;
    buttons_[0] = vu::addButton(
        background_, frameOrEmpty("button_green.png"), frameOrEmpty("button_green_down.png"), this,
        menu_selector(PopupDialog::cbHander1), slot, 0, kCentred, kButtonTouchPriority, true);
    // Same depth as the grey heart but added later, so it is drawn over it.
    vu::addSpriteFrame(background_, "icon_heart.png", slot, 1, kCentred);
}

// A friend who isn't on the list counts as unable to take a heart, just like one whose didUseLike
// is already set.
bool PopupDialog::friendTakesHeart() const {
    const FriendModel* friendEntry = FriendListModel::inst().findFriend(frCode);
    return friendEntry != nullptr && !friendEntry->didUseLike;
}

// --- closing and actions ---------------------------------------------------------------------------

void PopupDialog::removeButtons() {
    // The loop variable is a reference, so the array entry itself is cleared and getButton can't
    // return a button that has been removed.
    for (vu::Button*& button : buttons_) {
        if (button) button->removeFromParent();
        button = nullptr;
    }
}

// Only this dialog's own entry leaves the open list: a dialog below the top may close first.
void PopupDialog::cbClose(g2d::Ref* sender) {
    (void)sender;
    // Cleared so that a later onEnter doesn't list a closed dialog again.
    isOpen_ = false;
    GameData::getInstance()->removeOpenDialog(this);
    // The buttons go but the dialog stays with its parent, hidden. To show it again the owner
    // calls setType, which builds new buttons, and then setVisible.
    removeButtons();
    setVisible(false);
}

void PopupDialog::runButtonAction(int index, g2d::Ref* sender) {
    (void)sender;
    // The action may remove the dialog from its parent or open the next dialog.
    g2d::RefPtr<PopupDialog> keepAlive(this);
    // Copied before anything runs, because the action may reuse this dialog and overwrite its
    // stored actions.
    const Action action = actions_[index];
    // Closing comes first so that the action can show this same dialog with a new message; closing
    // afterwards would hide that message.
    cbClose(this);
    // Without a target or handler the press has merely closed the dialog. The handler receives the
    // dialog as sender, not the button.
    if (action.target != nullptr && action.handler != nullptr) (action.target->*action.handler)(this);
}

void PopupDialog::cbHander1(g2d::Ref* sender) {
    runButtonAction(0, sender);
}
void PopupDialog::cbHander2(g2d::Ref* sender) {
    runButtonAction(1, sender);
}
void PopupDialog::cbHander3(g2d::Ref* sender) {
    runButtonAction(2, sender);
}

// The back key stands for the harmless answer: an alert closes and a confirm is cancelled. kOK has
// no way out but its action, so that is run. The other kinds don't react and stay open, as they
// need a choice by button.
void PopupDialog::closeForBackKey() {
    if (kind_ == kAlert || kind_ == kConfirm) {
        cbClose(this);
    } else if (kind_ == kOK) {
        cbHander1(this);
    }
}

// --- builders --------------------------------------------------------------------------------------

PopupDialog* PopupDialog::open(g2d::Node* parent, int depth, const Setup& setup) {
    if (parent == nullptr) return nullptr;
    PopupDialog* dialog = create();
    if (dialog == nullptr) return nullptr;
    dialog->setAlign(setup.alignment);
    // If the parent is on stage, this call runs onEnter and builds the parts at once; if not, they
    // are built when it enters.
    parent->addChild(dialog, depth);
    // Hidden while it is filled, so no half-finished dialog is shown.
    dialog->setVisible(false);
    dialog->setContentFontSize(setup.contentFontSize);
    // Ahead of setType, which may build the buttons at once and reads the captions then.
    for (int i = 0; i < kActionCount; ++i) dialog->captions_[i] = setup.captions[i];
    dialog->setType(setup.kind);
    // After setType, which would otherwise clear the target of the first action just stored.
    dialog->actions_ = setup.actions;
    dialog->setTitle(setup.title);
    dialog->setContent(setup.text);
    if (setup.extraNode) dialog->addExtraNode(setup.extraNode, setup.extraNodeDrop);
    dialog->setVisible(true);
    return dialog;
}

void PopupDialog::addExtraNode(g2d::Node* node, float drop) {
    // The node hangs on the background, which exists once the dialog has entered the stage; before
    // that the call adds nothing.
    if (background_ == nullptr) return;
    const g2d::Size bg = background_->getContentSize();
    node->setPosition(g2d::Point(bg.width / 2, bg.height - drop));
    background_->addChild(node);
}

// Fills what the builders share. Just the first action is set here; kinds with more buttons add
// the others themselves, and captions, font size and extra node keep the defaults of Setup.
PopupDialog::Setup PopupDialog::actionSetup(int kind, const std::string& title, const std::string& text,
                                            g2d::Ref* target, g2d::SEL_MenuHandler handler, int alignment) {
    Setup setup;
    setup.kind = kind;
    setup.title = title;
    setup.text = text;
    setup.actions[0] = Action{target, handler};
    setup.alignment = alignment;
    return setup;
}

PopupDialog::Setup PopupDialog::nodeSetup(int kind, const std::string& title, const std::string& text,
                                          g2d::Node* node, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                          int alignment) {
    Setup setup = actionSetup(kind, title, text, target, handler, alignment);
    setup.extraNode = node;
    return setup;
}

PopupDialog* PopupDialog::addAlertDialog(g2d::Node* parent, const std::string& title, const std::string& text,
                                         int alignment) {
    return open(parent, kDepth, actionSetup(kAlert, title, text, nullptr, nullptr, alignment));
}

PopupDialog* PopupDialog::addOKDialog(g2d::Node* parent, const std::string& title, const std::string& text,
                                      g2d::Ref* target, g2d::SEL_MenuHandler handler, int alignment) {
    return open(parent, kTopDepth, actionSetup(kOK, title, text, target, handler, alignment));
}

// Besides the font size, this overload differs in depth: it opens at kDepth, the one above at
// kTopDepth.
PopupDialog* PopupDialog::addOKDialog(g2d::Node* parent, const std::string& title, const std::string& text,
                                      int contentFontSize, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                      int alignment) {
    Setup setup = actionSetup(kOK, title, text, target, handler, alignment);
    setup.contentFontSize = contentFontSize;
    return open(parent, kDepth, setup);
}

PopupDialog* PopupDialog::addConfirmDialog(g2d::Node* parent, const std::string& title,
                                           const std::string& text, g2d::Ref* target,
                                           g2d::SEL_MenuHandler handler, int alignment) {
    return open(parent, kTopDepth, actionSetup(kConfirm, title, text, target, handler, alignment));
}

PopupDialog* PopupDialog::addSelectDialog(g2d::Node* parent, const std::string& title,
                                          const std::string& text, g2d::Ref* target,
                                          const std::string& caption1, g2d::SEL_MenuHandler handler1,
                                          const std::string& caption2, g2d::SEL_MenuHandler handler2,
                                          int alignment) {
    Setup setup = actionSetup(kSelect, title, text, target, handler1, alignment);
    // Both buttons report to the same target through different handlers. The third caption stays
    // empty because kSelect builds two buttons.
    setup.actions[1] = Action{target, handler2};
    setup.captions = {caption1, caption2, ""};
    return open(parent, kTopDepth, setup);
}

PopupDialog* PopupDialog::addBtn3(g2d::Node* parent, const std::string& title, const std::string& text,
                                  g2d::Ref* target, const std::string& caption1,
                                  g2d::SEL_MenuHandler handler1, const std::string& caption2,
                                  g2d::SEL_MenuHandler handler2, const std::string& caption3,
                                  g2d::SEL_MenuHandler handler3, int alignment) {
    Setup setup = actionSetup(kThreeButtons, title, text, target, handler1, alignment);
    setup.actions[1] = Action{target, handler2};
    setup.actions[2] = Action{target, handler3};
    setup.captions = {caption1, caption2, caption3};
    return open(parent, kTopDepth, setup);
}

PopupDialog* PopupDialog::addCounterAttackDialog(g2d::Node* parent, const std::string& title,
                                                 const std::string& text, g2d::Ref* target,
                                                 g2d::SEL_MenuHandler handler, int alignment) {
    return open(parent, kDepth, actionSetup(kCounterAttack, title, text, target, handler, alignment));
}

PopupDialog* PopupDialog::addBoardHellgateClearDialog(g2d::Node* parent, const std::string& title,
                                                      const std::string& text, g2d::Ref* target1,
                                                      g2d::SEL_MenuHandler handler1, g2d::Ref* target2,
                                                      g2d::SEL_MenuHandler handler2, int alignment) {
    // The first target and handler belong to the heart button, the second to OK. When the friend
    // can't take a heart, the first pair is never called from a button.
    Setup setup = actionSetup(kHeart, title, text, target1, handler1, alignment);
    setup.actions[1] = Action{target2, handler2};
    return open(parent, kDepth, setup);
}

PopupDialog* PopupDialog::addAlertDialogWithNode(g2d::Node* parent, const std::string& title,
                                                 const std::string& text, g2d::Node* node, bool okButton,
                                                 int alignment) {
    return open(parent, kDepth,
                nodeSetup(okButton ? kAlert : kCancelOnly, title, text, node, nullptr, nullptr, alignment));
}

PopupDialog* PopupDialog::addOKDialogWithNode(g2d::Node* parent, const std::string& title,
                                              const std::string& text, g2d::Node* node, g2d::Ref* target,
                                              g2d::SEL_MenuHandler handler, int alignment) {
    return open(parent, kDepth, nodeSetup(kOK, title, text, node, target, handler, alignment));
}

PopupDialog* PopupDialog::addConfirmDialogWithNode(g2d::Node* parent, const std::string& title,
                                                   const std::string& text, g2d::Node* node, g2d::Ref* target,
                                                   g2d::SEL_MenuHandler handler, int alignment) {
    return open(parent, kDepth, nodeSetup(kConfirm, title, text, node, target, handler, alignment));
}

PopupDialog* PopupDialog::addConfirmDialogWithNode(g2d::Node* parent, const std::string& title,
                                                   g2d::Node* node, g2d::Ref* target,
                                                   g2d::SEL_MenuHandler handler, bool twoButtons) {
    const bool acts = handler != nullptr;
    // Without a handler there is nothing to confirm, so the dialog falls back to one OK button
    // that just closes, whatever twoButtons says. With a handler, twoButtons adds the cancel
    // button.
    const int kind = acts && twoButtons ? kConfirm : kOK;
    Setup setup = nodeSetup(kind, title, "", node, acts ? target : nullptr, handler, kAlignCenter);
    // The text is empty, so the node takes the place of the content label, 90 below the top.
    setup.extraNodeDrop = kContentDrop;
    return open(parent, kDepth, setup);
}

PopupDialog* PopupDialog::addSelectDialogWithNode(g2d::Node* parent, const std::string& title,
                                                  const std::string& text, g2d::Node* node, g2d::Ref* target,
                                                  const std::string& caption1, g2d::SEL_MenuHandler handler1,
                                                  const std::string& caption2, g2d::SEL_MenuHandler handler2,
                                                  int alignment) {
    Setup setup = nodeSetup(kSelect, title, text, node, target, handler1, alignment);
    setup.actions[1] = Action{target, handler2};
    setup.captions = {caption1, caption2, ""};
    return open(parent, kTopDepth, setup);
}

PopupDialog* PopupDialog::addExceptDialog_SelectWine(g2d::Node* parent, g2d::SEL_MenuHandler handler1,
                                                     g2d::SEL_MenuHandler handler2, bool hell) {
    // The parent is also the target of both actions, so the two handlers must be members of the
    // parent's class.
    Setup setup = actionSetup(kSelectWine, "", "", parent, handler1, kAlignCenter);
    setup.actions[1] = Action{parent, handler2};
    const std::string use = text("BUTTON", "USE");
    // Both buttons carry the same word; the pictures above tell them apart. The third is the close
    // button, whose text buildButtons supplies.
    setup.captions = {use, use, ""};
    setup.extraNode = buildWineChoice(hell);
    return open(parent, kTopDepth, setup);
}

// The two wine counts side by side under the question.
g2d::Node* PopupDialog::buildWineChoice(bool hell) {
    const AccountModel& account = AccountModel::inst();
    g2d::Layer* node = g2d::Layer::create();
    constexpr float kInfoSize = 12;
    constexpr float kIconScale = 0.6f;
    vu::addLabel(node, text("SHOP", "SELECT_WINE_WANT"), nullptr, kInfoSize, vu::kYellow, g2d::Point(0, 70),
                 g2d::Size(200, 70), g2d::TextHAlignment::CENTER, 0, kCentred);
    vu::addSpriteFrame(node, "shop_item_wine.png", g2d::Point(-50, 30), 0, kCentred)->setScale(kIconScale);
    g2d::LabelTTF* questCount =
        vu::addLabel(node, vu::formatText(text("SHOP", "WINE_HAVE"), account.wine), nullptr, kInfoSize,
                     vu::kYellow, g2d::Point(-50, -5), 0, kCentred);
    vu::addSpriteFrame(node, hell ? "shop_item_hellwine.png" : "shop_item_battlewine.png", g2d::Point(50, 30),
                       0, kCentred)
        ->setScale(kIconScale);
    // The flag picks this count and the icon above together; the two must stay in step, or the
    // picture would show one wine and the number another.
    const std::string otherText = hell ? vu::formatText(text("SHOP", "HELL_WINE_HAVE"), account.hellWine)
                                       : vu::formatText(text("SHOP", "BATTLE_WINE_HAVE"), account.battleWine);
    g2d::LabelTTF* otherCount =
        vu::addLabel(node, otherText, nullptr, kInfoSize, vu::kYellow, g2d::Point(50, -5), 0, kCentred);
    for (const auto& [label, maxWidth] : {std::pair{questCount, 80.0f}, std::pair{otherCount, 90.0f}}) {
        // A missing label counts as 0 wide and is left alone.
        const float width = label ? label->getContentSize().width : 0;
        // Shrinks height and width alike, so long counts keep their proportions: 100 wide against
        // a limit of 80 gives 0.8. The right column is allowed 90.
        if (width > maxWidth) label->setScale(maxWidth / width);
    }
    return node;
}

}  // namespace KRV
