/*
 * Checks which menu gets a touch and when an item fires. Touches go through the real dispatcher,
 * so menu priority, swallowing and visibility are tested together. A plain layer lies beneath the
 * menus and logs what they let through, while items log their tag through a callback on that same
 * layer. An empty log therefore means a menu took the touch without activating anything. The tests
 * at the end exercise single item types without a scene and clear the autorelease pool themselves.
 */
#include "platform/engine/menu/Menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/menu/MenuItemLabel.h"
#include "platform/engine/menu/MenuItemSprite.h"
#include "platform/engine/menu/MenuItemToggle.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/touch/KeypadDispatcher.h"
#include "platform/engine/touch/TouchDispatcher.h"

namespace g2d {
namespace {

using Log = std::vector<std::string>;

// The screen beneath the menus: takes every touch the menus let through.
class Screen : public Layer {
  public:
    static Screen* create(Log& log) {
        auto* screen = new Screen(log);
        screen->init();
        screen->setTouchEnabled(true);
        screen->autorelease();
        return screen;
    }
    // Uses the all-at-once kind of touch, which is served after the targeted delegates. A touch
    // swallowed by a menu never gets here.
    void ccTouchesBegan(const std::vector<Touch*>&) override { log_.push_back("screen"); }
    void cbPressed(Ref* sender) {
        // Items are told apart by tag. The cast to Node relies on the sender being a menu item.
        log_.push_back(sender == this ? "self"
                                      : "target:" + std::to_string(static_cast<Node*>(sender)->getTag()));
    }

  private:
    explicit Screen(Log& log) : log_(log) {}
    Log& log_;
};

// Stands in for a picture where only the size matters.
Node* box(float w, float h) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetAll();
        scene = Scene::create();
        director()->runWithScene(scene);
        director()->mainLoop(0);
        screen = Screen::create(log);
        scene->addChild(screen);
    }
    void TearDown() override { resetAll(); }
    static void resetAll() {
        Director::reset();
        TouchDispatcher::reset();
        KeypadDispatcher::reset();
    }
    static Director* director() { return Director::getInstance(); }

    // A menu at the origin holding one 40 x 40 item centred on (100, 100).
    Menu* addMenu(Node* parent, int tag, int priority = Menu::kDefaultHandlerPriority) {
        // The fixture's screen is both the target of the callback and the receiver of unswallowed
        // touches, so one log shows where a tap ended up.
        MenuItem* item = MenuItemSprite::create(box(40, 40), box(40, 40), nullptr, screen,
                                                menu_selector(Screen::cbPressed));
        item->setTag(tag);
        item->setPosition(100, 100);
        Menu* menu = Menu::createWithItem(item);
        menu->setPosition(0, 0);
        parent->addChild(menu);
        // Set after the menu has entered the scene, so the new priority has to reach a menu that
        // is already registered.
        menu->setTouchPriority(priority);
        return menu;
    }
    // Only meant for menus from addMenu, which hold a single item.
    static MenuItem* itemOf(Menu* menu) { return static_cast<MenuItem*>(menu->getChildren().front()); }

    // Takes the phase as a member pointer so that down, move and up share the conversion to screen
    // coordinates. The fixed id makes them one continuing touch.
    static void send(void (TouchDispatcher::*phase)(int, const int*, const float*, const float*),
                     Vec2 point) {
        Vec2 screenPixel = director()->convertToUI(point);
        int id = 1;
        (TouchDispatcher::getInstance().*phase)(1, &id, &screenPixel.x, &screenPixel.y);
    }
    static void down(Vec2 p) { send(&TouchDispatcher::handleTouchesBegin, p); }
    static void moveTo(Vec2 p) { send(&TouchDispatcher::handleTouchesMove, p); }
    static void up(Vec2 p) { send(&TouchDispatcher::handleTouchesEnd, p); }
    static void tap(Vec2 p) {
        down(p);
        up(p);
    }

    Scene* scene = nullptr;
    Screen* screen = nullptr;
    Log log;
};

// The item covers 80 to 120 on both axes. The edge point (119, 81) is just inside and x = 150 is
// well outside.
const Vec2 kOnItem(100, 100);
const Vec2 kOnItemEdge(119, 81);
const Vec2 kOffItem(150, 100);

TEST_F(MenuTest, ItemActivatesOnlyWhenReleasedOnIt) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // down, moves..., up
        bool activates;
        // One entry per move, so it is two shorter than the path, which also holds the down and
        // the up.
        std::vector<bool> selectedAfterEachMove;
    };
    const std::vector<Case> cases = {
        {"tap", {kOnItem, kOnItem}, true, {}},
        {"drag within", {kOnItem, kOnItemEdge, kOnItemEdge}, true, {true}},
        {"out and back", {kOnItem, kOffItem, kOnItem, kOnItem}, true, {false, true}},
        {"released outside", {kOnItem, kOffItem, kOffItem}, false, {false}},
    };
    Menu* menu = addMenu(scene, 7);
    MenuItem* item = itemOf(menu);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        down(c.path.front());
        EXPECT_TRUE(item->isSelected());
        // Leaves out the first and last points, which are the down and the up. A path of two
        // points sends no move.
        for (size_t i = 1; i + 1 < c.path.size(); ++i) {
            moveTo(c.path[i]);
            EXPECT_EQ(item->isSelected(), c.selectedAfterEachMove[i - 1]);
        }
        up(c.path.back());
        // The highlight goes away on release whether or not the item was activated.
        EXPECT_FALSE(item->isSelected());
        // When nothing is activated the log stays empty and doesn't show "screen": the menu
        // claimed the touch on the way down and keeps it to the end.
        EXPECT_EQ(log, c.activates ? Log{"target:7"} : Log{});
    }
}

TEST_F(MenuTest, HiddenOrSwitchedOffMenusLetTouchesThrough) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to a plain function pointer.
        void (*disable)(Node* grandparent, Node* parent, Menu* menu);
    };
    const std::vector<Case> cases = {
        {"menu hidden", [](Node*, Node*, Menu* m) { m->setVisible(false); }},
        {"parent hidden", [](Node*, Node* p, Menu*) { p->setVisible(false); }},
        {"grandparent hidden", [](Node* g, Node*, Menu*) { g->setVisible(false); }},
        {"menu disabled", [](Node*, Node*, Menu* m) { m->setEnabled(false); }},
        {"item disabled", [](Node*, Node*, Menu* m) { itemOf(m)->setEnabled(false); }},
        {"item hidden", [](Node*, Node*, Menu* m) { itemOf(m)->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* grandparent = Layer::create();
        Node* parent = Node::create();
        grandparent->addChild(parent);
        scene->addChild(grandparent);
        // Tapping the working menu first shows that the later result comes from the change made
        // and not from a tap that missed.
        Menu* menu = addMenu(parent, 1);
        log.clear();
        tap(kOnItem);
        EXPECT_EQ(log, (Log{"target:1"}));  // in working order it swallows the touch
        c.disable(grandparent, parent, menu);
        log.clear();
        tap(kOnItem);
        EXPECT_EQ(log, (Log{"screen"}));
        // Takes this case's menu off stage so that it can't answer the tap of the next one.
        grandparent->removeFromParent();
    }
}

TEST_F(MenuTest, OverlayBlocksMenusBeneathButNotLowerNumbers) {
    Menu* button = addMenu(scene, 1);                             // an ordinary button, -128
    Menu* dialogButton = addMenu(scene, 2, -229);                 // a dialog button
    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 119));  // the full-window dimmer, -228
    // This item has no callback. It only takes touches, so a tap on it leaves no trace in the log.
    MenuItem* dimItem = MenuItemSprite::create(dim, LayerColor::create(Color4B(0, 0, 0, 119)));
    Menu* overlay = Menu::createWithItem(dimItem);
    overlay->setPosition(0, 0);
    // With a centred anchor the item would be centred on the origin and cover only a quarter of
    // the window.
    dimItem->setAnchorPoint(Vec2(0, 0));
    scene->addChild(overlay);
    overlay->setTouchPriority(-228);

    // The lowest number is asked first, so the dialog button at -229 takes this tap before the
    // dimmer. The next tap misses it and ends in the dimmer. With the dialog button hidden, the
    // dimmer also keeps taps from the ordinary button, which only answers once the overlay is
    // hidden. That leaves two entries from four taps.
    tap(kOnItem);
    tap(Vec2(10, 10));
    dialogButton->setVisible(false);
    tap(kOnItem);
    overlay->setVisible(false);
    tap(kOnItem);
    EXPECT_EQ(log, (Log{"target:2", "target:1"}));
    (void)button;
}

TEST_F(MenuTest, AtEqualPriorityTheMenuAddedLastWins) {
    addMenu(scene, 1);
    // Both menus have the default priority and the same area, so only the order of adding tells
    // them apart.
    addMenu(scene, 2);
    tap(kOnItem);
    EXPECT_EQ(log, (Log{"target:2"}));
}

TEST_F(MenuTest, CallbackMayRemoveTheMenu) {
    Menu* menu = addMenu(scene, 1);
    // The function is called in addition to the target given at creation, as the log still gets
    // "target:1". The menu leaves its parent in the middle of activation, so it must survive until
    // the touch has been handled.
    itemOf(menu)->setCallback([menu](Ref*) { menu->removeFromParent(); });
    tap(kOnItem);
    director()->mainLoop(0);
    EXPECT_EQ(log, (Log{"target:1"}));
    EXPECT_EQ(TouchDispatcher::getInstance().targetedDelegateCount(), 0u);
    // The removed menu no longer swallows the touch, so it reaches the screen.
    tap(kOnItem);
    EXPECT_EQ(log, (Log{"target:1", "screen"}));
}

TEST_F(MenuTest, CancelledTouchActivatesNothing) {
    Menu* menu = addMenu(scene, 1);
    down(kOnItem);
    // Cancelling has to undo what the down did, both the highlight and the tracked item, without
    // firing the callback.
    TouchDispatcher::getInstance().cancelAllTouches();
    EXPECT_FALSE(itemOf(menu)->isSelected());
    EXPECT_EQ(menu->getTrackedItem(), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(MenuTest, HitAreaFollowsTheItemScale) {
    Menu* menu = addMenu(scene, 1);
    itemOf(menu)->setScale(2);  // now 80 x 80 about (100, 100)
    // Inside the scaled area, which reaches to 140, but outside the unscaled one, which ends at
    // 120.
    tap(Vec2(135, 135));
    EXPECT_EQ(log, (Log{"target:1"}));
}

TEST_F(MenuTest, AlignsItemsAboutTheOrigin) {
    Menu* menu = Menu::create(
        {MenuItemSprite::create(box(10, 20), nullptr), MenuItemSprite::create(box(30, 40), nullptr)});
    // The column is 20 + 10 + 40 = 70 high and runs from 35 down to -35. The first item's centre
    // is 35 - 10 = 25, and the second begins at 5 and is centred at -15.
    menu->alignItemsVerticallyWithPadding(10);
    std::vector<Node*> items = menu->getChildren();
    EXPECT_EQ(items[0]->getPosition(), Vec2(0, 25));
    EXPECT_EQ(items[1]->getPosition(), Vec2(0, -15));
    // The row is 10 + 10 + 30 = 50 wide and starts at -25, which puts the centres at -20 and 10.
    menu->alignItemsHorizontallyWithPadding(10);
    EXPECT_EQ(items[0]->getPosition(), Vec2(-20, 0));
    EXPECT_EQ(items[1]->getPosition(), Vec2(10, 0));
}

// A state without an image of its own falls back to the normal one, and exactly one image is
// visible at a time. The sizes differ so that the item's size can be seen to come from the normal
// image.
TEST(MenuItemSpriteTest, ShowsTheImageOfItsState) {
    struct Case {
        const char* name;
        bool withSelected, withDisabled, enabled, selected;
        int shown;  // 0 normal, 1 selected, 2 disabled
    };
    const std::vector<Case> cases = {
        {"idle", true, true, true, false, 0},
        {"pressed", true, true, true, true, 1},
        {"disabled", true, true, false, false, 2},
        {"pressed without image", false, true, true, true, 0},
        {"disabled without image", true, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* images[3] = {box(50, 30), c.withSelected ? box(1, 1) : nullptr,
                           c.withDisabled ? box(2, 2) : nullptr};
        MenuItemSprite* item = MenuItemSprite::create(images[0], images[1], images[2]);
        EXPECT_EQ(item->getContentSize(), Size(50, 30));
        item->setEnabled(c.enabled);
        if (c.selected) item->selected();
        for (int i = 0; i < 3; ++i) {
            if (!images[i]) continue;
            EXPECT_EQ(images[i]->isVisible(), i == c.shown) << "image " << i;
        }
    }
    EXPECT_EQ(MenuItemSprite::create(nullptr, nullptr), nullptr);
    AutoreleasePool::getInstance().clear();
}

TEST(MenuItemToggleTest, ActivationShowsTheNextItemBeforeTheCallback) {
    std::vector<size_t> seen;
    // Declared before creation because the callback captures the variable by reference. It is read
    // only on activation, when it has been assigned.
    MenuItemToggle* toggle = nullptr;
    toggle = MenuItemToggle::create(
        [&](Ref*) { seen.push_back(toggle->getSelectedIndex()); },
        {MenuItemSprite::create(box(10, 10), nullptr), MenuItemSprite::create(box(20, 20), nullptr)});
    // The index moves from 0 to 1 before the callback runs, so the callback sees 1. The second
    // activation wraps round to 0.
    toggle->activate();
    EXPECT_EQ(toggle->getContentSize(), Size(20, 20));
    toggle->activate();
    toggle->setSelectedIndex(5);  // out of range: ignored
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    // Only the item being shown is a child of the toggle; the others are kept aside.
    EXPECT_EQ(toggle->getChildrenCount(), 1u);
    // A disabled toggle ignores activation, so no third entry appears. The switch is also passed
    // on to the items not being shown.
    toggle->setEnabled(false);
    toggle->activate();
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(toggle->getSubItems()[1]->isEnabled());
    AutoreleasePool::getInstance().clear();
}

TEST(MenuItemLabelTest, GreysItsLabelWhileDisabled) {
    Node* label = box(60, 12);
    label->setColor(Color3B(255, 255, 0));
    MenuItemLabel* item = MenuItemLabel::create(label);
    EXPECT_EQ(item->getContentSize(), Size(60, 12));
    item->setEnabled(false);
    // The grey replaces the label's own colour, which the item has to remember in order to bring
    // it back when enabled.
    EXPECT_EQ(label->getColor(), Color3B(126, 126, 126));
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B(255, 255, 0));
    AutoreleasePool::getInstance().clear();
}

}  // namespace
}  // namespace g2d
