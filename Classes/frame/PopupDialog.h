#pragma once

#include <array>
#include <string>

#include "frame/PopupLayer.h"
#include "platform/engine/base/Forward.h"
#include "platform/engine/base/Selectors.h"
#include "ui/Forward.h"

namespace KRV {

// The game's modal message box: a background picture with a title, a text and up to three buttons
// laid out by the dialog kind, over the dimmed, touch-swallowing overlay. Every button closes the
// dialog first and then calls its target, so an action may open the next dialog. A closed dialog
// only hides; it stays a child of its parent until the parent goes.
class PopupDialog : public PopupLayer {
  public:
    // Dialog kinds (setType).
    enum Kind : int {
        kAlert = 0,          // OK closes
        kCancelOnly = 1,     // CANCEL closes
        kConfirm = 2,        // OK -> action 1, CANCEL closes
        kOK = 3,             // OK -> action 1
        kCounterAttack = 4,  // COUNTER_ATTACK -> action 1, OK closes
        kHeart = 5,          // heart -> action 1, OK -> action 2
        kSelect = 6,         // caption 1 -> action 1, caption 2 -> action 2
        kThreeButtons = 7,   // captions 1 to 3 -> actions 1 to 3
        kNoButton = 8,
        kSelectWine = 9,  // captions 1 and 2 -> actions 1 and 2, CLOSE closes
    };
    // Text alignment of the content.
    enum Align : int { kAlignLeft = 0, kAlignCenter = 1, kAlignRight = 2 };

    static constexpr int kDepth = 10000;
    static constexpr int kTopDepth = 10100;
    static constexpr int kButtonTouchPriority = -229;
    static constexpr int kActionCount = 3;
    static constexpr float kMaxTitleWidth = 180;
    static constexpr const char* kBackgroundImage = "popup_ui_1.png";
    static constexpr const char* kOpenSound = "popup_on.mp3";

    // The friend code a heart dialog (kind 5) looks up; the social screen sets it before opening one.
    static std::string frCode;
    static void resetStatics();

    static PopupDialog* create();
    ~PopupDialog() override;

    void onEnter() override;
    void onExit() override;

    // Records the kind and builds its buttons; needs the background, so the dialog must have entered.
    void setType(int kind);
    int getType() const { return kind_; }
    // A title wider than kMaxTitleWidth is squeezed horizontally to it.
    void setTitle(const std::string& text);
    void setContent(const std::string& text);
    // Takes effect only before the dialog enters (the label is built then).
    void setAlign(int alignment) { alignment_ = alignment; }
    // Recorded only: the content label keeps its own size.
    void setContentFontSize(int size) { contentFontSize_ = size; }
    int getContentFontSize() const { return contentFontSize_; }
    // Action i (1 to 3): handler on target, the dialog as sender; a null target only closes.
    void setAction(int index, g2d::Ref* target, g2d::SEL_MenuHandler handler);
    // Caption of button i (1 to 3) for kinds 6, 7 and 9; set before setType.
    void setCaption(int index, const std::string& caption);

    g2d::LabelTTF* getContent() const { return contentLabel_; }
    g2d::LabelTTF* getTitle() const { return titleLabel_; }
    g2d::Sprite* getBg() const { return background_; }
    // Button i (1 to 3) of the current kind, left to right; null when the kind has none there.
    vu::Button* getButton(int index) const;
    bool isOpen() const { return isOpen_; }

    void cbClose(g2d::Ref* sender);
    void cbHander1(g2d::Ref* sender);
    void cbHander2(g2d::Ref* sender);
    void cbHander3(g2d::Ref* sender);
    // The back key: kinds 0 and 2 close, kind 3 runs its OK, any other kind stays open.
    void closeForBackKey();

    // --- one-call builders: add to the parent, hide, set kind, actions and texts, show --------------
    static PopupDialog* addAlertDialog(g2d::Node* parent, const std::string& title, const std::string& text,
                                       int alignment = kAlignCenter);
    static PopupDialog* addOKDialog(g2d::Node* parent, const std::string& title, const std::string& text,
                                    g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                    int alignment = kAlignCenter);
    static PopupDialog* addOKDialog(g2d::Node* parent, const std::string& title, const std::string& text,
                                    int contentFontSize, g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                    int alignment = kAlignCenter);
    static PopupDialog* addConfirmDialog(g2d::Node* parent, const std::string& title, const std::string& text,
                                         g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                         int alignment = kAlignCenter);
    static PopupDialog* addSelectDialog(g2d::Node* parent, const std::string& title, const std::string& text,
                                        g2d::Ref* target, const std::string& caption1,
                                        g2d::SEL_MenuHandler handler1, const std::string& caption2,
                                        g2d::SEL_MenuHandler handler2, int alignment = kAlignCenter);
    static PopupDialog* addBtn3(g2d::Node* parent, const std::string& title, const std::string& text,
                                g2d::Ref* target, const std::string& caption1, g2d::SEL_MenuHandler handler1,
                                const std::string& caption2, g2d::SEL_MenuHandler handler2,
                                const std::string& caption3, g2d::SEL_MenuHandler handler3,
                                int alignment = kAlignCenter);
    static PopupDialog* addCounterAttackDialog(g2d::Node* parent, const std::string& title,
                                               const std::string& text, g2d::Ref* target,
                                               g2d::SEL_MenuHandler handler, int alignment = kAlignCenter);
    static PopupDialog* addBoardHellgateClearDialog(g2d::Node* parent, const std::string& title,
                                                    const std::string& text, g2d::Ref* target1,
                                                    g2d::SEL_MenuHandler handler1, g2d::Ref* target2,
                                                    g2d::SEL_MenuHandler handler2,
                                                    int alignment = kAlignCenter);
    static PopupDialog* addAlertDialogWithNode(g2d::Node* parent, const std::string& title,
                                               const std::string& text, g2d::Node* node, bool okButton,
                                               int alignment = kAlignCenter);
    static PopupDialog* addOKDialogWithNode(g2d::Node* parent, const std::string& title,
                                            const std::string& text, g2d::Node* node, g2d::Ref* target,
                                            g2d::SEL_MenuHandler handler, int alignment = kAlignCenter);
    static PopupDialog* addConfirmDialogWithNode(g2d::Node* parent, const std::string& title,
                                                 const std::string& text, g2d::Node* node, g2d::Ref* target,
                                                 g2d::SEL_MenuHandler handler, int alignment = kAlignCenter);
    // Title only: with a handler kind 2 (twoButtons) or 3 on the target; without one kind 3 that only closes.
    static PopupDialog* addConfirmDialogWithNode(g2d::Node* parent, const std::string& title, g2d::Node* node,
                                                 g2d::Ref* target, g2d::SEL_MenuHandler handler,
                                                 bool twoButtons);
    static PopupDialog* addSelectDialogWithNode(g2d::Node* parent, const std::string& title,
                                                const std::string& text, g2d::Node* node, g2d::Ref* target,
                                                const std::string& caption1, g2d::SEL_MenuHandler handler1,
                                                const std::string& caption2, g2d::SEL_MenuHandler handler2,
                                                int alignment = kAlignCenter);
    // The wine choice: both actions act on the parent; the hell flag picks hell wine over battle wine.
    static PopupDialog* addExceptDialog_SelectWine(g2d::Node* parent, g2d::SEL_MenuHandler handler1,
                                                   g2d::SEL_MenuHandler handler2, bool hell);

  protected:
    PopupDialog() = default;

  private:
    struct Action {
        g2d::Ref* target = nullptr;
        g2d::SEL_MenuHandler handler = nullptr;
    };
    // Everything a builder sets between adding the dialog and showing it.
    struct Setup {
        int kind = kAlert;
        std::string title;
        std::string text;
        std::array<Action, kActionCount> actions{};
        std::array<std::string, kActionCount> captions{};
        int contentFontSize = 13;
        int alignment = kAlignCenter;
        g2d::Node* extraNode = nullptr;
        float extraNodeDrop = 100;  // below the background's top edge
    };
    enum class Colour { Blue, Red };

    static PopupDialog* open(g2d::Node* parent, int depth, const Setup& setup);
    static Setup actionSetup(int kind, const std::string& title, const std::string& text, g2d::Ref* target,
                             g2d::SEL_MenuHandler handler, int alignment);
    // The same with a node shown inside the dialog.
    static Setup nodeSetup(int kind, const std::string& title, const std::string& text, g2d::Node* node,
                           g2d::Ref* target, g2d::SEL_MenuHandler handler, int alignment);
    static g2d::Node* buildWineChoice(bool hell);

    void buildParts();
    // Applies what was set before the dialog reached the stage (its parts are built on entering).
    void applyPendingSettings();
    void buildButtons();
    void addExtraNode(g2d::Node* node, float drop);
    void removeButtons();
    vu::Button* addColourButton(Colour colour, const std::string& caption, g2d::SEL_MenuHandler handler,
                                float dx, float drop);
    void addHeartSlot();
    bool friendTakesHeart() const;
    void runButtonAction(int index, g2d::Ref* sender);

    int kind_ = kAlert;
    bool kindPending_ = false;
    std::string title_;
    std::string content_;
    std::array<Action, kActionCount> actions_{};
    std::array<vu::Button*, kActionCount> buttons_{};
    g2d::Sprite* background_ = nullptr;
    std::array<std::string, kActionCount> captions_{};
    int contentFontSize_ = 13;
    g2d::LabelTTF* titleLabel_ = nullptr;
    g2d::LabelTTF* contentLabel_ = nullptr;
    int alignment_ = kAlignCenter;
    bool isOpen_ = false;
};

}  // namespace KRV
