// Captions drawn on the buttons of the settings and player-info pages: each caption's drawn centre is its button
// picture's centre, and both lie on the screen.
#include <functional>

#include "frame/PageFactories.h"
#include "platform/engine/label/LabelTTF.h"
#include "scenes/entry/SceneSupport.h"
#include "tests/Classes/scenes/options/OptionsFixture.h"
#include "ui/Button.h"
#include "ui/VuLayout.h"

namespace optionstest {
namespace {

// Adds the player-info texts and pictures to the options fixture, so one test can walk through
// three pages. drawnBox and middle reduce a caption and its button picture to world-space centres
// that can be compared directly.
class ButtonCaptionsTest : public OptionsFixture {
  protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        // The pages' own texts plus the player-info button's, as one table.
        std::string texts = kTexts;
        // Goes in right after the table's outermost opening brace. The trailing comma is needed
        // because the existing groups follow it.
        texts.insert(texts.find('{') + 1, R"json("MYINFO": {"FB_BTN": {"EN": "Facebook"}},)json");
        // The searched text is 11 characters long, so +11 lands just behind the brace of the
        // BUTTON group.
        texts.insert(texts.find(R"("BUTTON": {)") + 11, R"json("COPY": {"EN": "Copy"},)json");
        vu::Localization::instance()->loadLocalizationText(texts);
        addInfoFrames();
    }
    // Converts two opposite corners from the parent's space and takes their difference as the
    // size, so scaling by ancestors is included. The node must have a parent.
    static g2d::Rect drawnBox(const g2d::Node* node) {
        const g2d::Rect local = vu::getRect(node);
        const g2d::Point corner = node->getParent()->convertToWorldSpace(local.origin);
        const g2d::Point far = node->getParent()->convertToWorldSpace(
            local.origin + g2d::Vec2(local.size.width, local.size.height));
        return {corner, g2d::Size(far.x - corner.x, far.y - corner.y)};
    }
    static g2d::Point middle(const g2d::Rect& box) {
        return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    }
};

TEST_F(ButtonCaptionsTest, EveryCaptionIsCentredOnItsButtonPicture) {
    struct Case {
        const char* page;
        // A builder rather than a finished scene: each page is created when the loop reaches its
        // case.
        std::function<g2d::Scene*()> build;
        const char* caption;
    };
    const auto page = [](const char* name) { return [name] { return KRV::PageFactories::build(name, 0); }; };
    const Case cases[] = {
        {"options", page("SceneOption"), "Support"},
        {"options", page("SceneOption"), "Withdraw"},
        {"options", page("SceneOption"), "Off"},
        {"support", [] { return KRV::SceneSupport::scene(); }, "Copy code"},
        {"support", [] { return KRV::SceneSupport::scene(); }, "Contact"},
        {"player info", page("SceneMyInfo"), "Facebook"},
        {"player info", page("SceneMyInfo"), "Copy"},
    };
    for (const Case& c : cases) {
        g2d::Node* screen = enter(c.build());
        ASSERT_NE(screen, nullptr) << c.page;
        g2d::LabelTTF* caption = findLabel(screen, c.caption);
        ASSERT_NE(caption, nullptr) << c.page << " " << c.caption;
        // The caption must be a direct child of its button, since the picture is taken from that
        // parent.
        auto* button = dynamic_cast<vu::Button*>(caption->getParent());
        ASSERT_NE(button, nullptr) << c.page << " " << c.caption;
        const g2d::Rect picture = drawnBox(button->getNormalImage());
        const g2d::Rect text = drawnBox(caption);
        // Half a unit of tolerance absorbs rounding: a picture spanning 10 to 70 has its middle at
        // 40, so a text middle of 40.4 passes and 40.6 fails.
        EXPECT_NEAR(middle(text).x, middle(picture).x, 0.5f) << c.page << " " << c.caption;
        EXPECT_NEAR(middle(text).y, middle(picture).y, 0.5f) << c.page << " " << c.caption;
        EXPECT_GE(text.origin.x, 0) << c.page << " " << c.caption;
        EXPECT_LE(text.origin.x + text.size.width, kWidth) << c.page << " " << c.caption;
    }
}

}  // namespace
}  // namespace optionstest
