// The sign-up form and the frame the log-in page shares with it: where the pieces stand around the
// window's centre, the prompt's colour, and what only the sign-up form puts in its box.
#include <string>

#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/Layer.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/sprite/Sprite.h"
#include "scenes/entry/JoinForm.h"
#include "tests/Classes/frame/tab_menu/MenuFixture.h"
#include "tests/support/DrawnBox.h"
#include "tests/support/NodeCount.h"
#include "tests/support/NodeTexts.h"
#include "ui/Button.h"

namespace menutest {
namespace {

// Supplies the two callbacks the sign-up form needs to wire its buttons. They do nothing, because
// only the layout is checked and no button is pressed.
class FormPage : public g2d::Layer {
  public:
    static FormPage* create() {
        auto* page = new FormPage();
        page->init();
        return g2d::autoreleased(page);
    }
    void cbEntry(g2d::Ref* /*sender*/) {}
    void cbOk(g2d::Ref* /*sender*/) {}
};

// The test handed to countNodes; a node of a class derived from the button counts as well.
bool isButton(const g2d::Node* node) {
    return dynamic_cast<const vu::Button*>(node) != nullptr;
}

class JoinFormTest : public MenuFixture {
  protected:
    // The three pictures are registered before a test builds a form from them. Their sizes differ,
    // so pieces line up only if each is placed by its middle.
    void SetUp() override {
        MenuFixture::SetUp();
        addFrame("join_des.png", 280, 100);
        addFrame("joinbox.png", 260, 150);
        addFrame("text_box.png", 140, 34);
        g2d::Scene* scene = g2d::Scene::create();
        page_ = FormPage::create();
        scene->addChild(page_);
        enter(scene);
    }

    // Not owned here: the page is a child of the scene entered in SetUp.
    FormPage* page_ = nullptr;
};

TEST_F(JoinFormTest, TheSignUpFormAndTheLogInFrameStandAroundTheWindowCentre) {
    // withEntry picks the function under test. JoinForm::add takes no colour, so yellow is purely
    // what is expected of it, while addFrame is given the white it should show.
    const struct {
        const char* caller;
        bool withEntry;
        g2d::Color3B prompt;
        int boxButtons;
    } cases[] = {
        {"new account and beta sign-up", true, g2d::Color3B(255, 255, 0), 2},
        {"log-in page", false, g2d::Color3B(255, 255, 255), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caller);
        // Both cases share one page, so the earlier form is cleared first; otherwise the search
        // for the prompt could find the old label.
        page_->removeAllChildrenWithCleanup(true);
        const KRV::JoinForm form =
            c.withEntry ? KRV::JoinForm::add(page_, "Your name?", page_, menu_selector(FormPage::cbEntry),
                                             menu_selector(FormPage::cbOk))
                        : KRV::JoinForm::addFrame(page_, "Your name?", c.prompt);
        ASSERT_NE(form.background, nullptr);
        ASSERT_NE(form.description, nullptr);
        ASSERT_NE(form.box, nullptr);
        const g2d::LabelTTF* prompt = krvtest::labelWithText(page_, "Your name?");
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getColor(), c.prompt);
        // Distances from the window's centre to each piece's middle, upwards positive: the prompt
        // is 200 above and the box 20 below.
        const struct {
            const g2d::Node* node;
            float above;
        } pieces[] = {{form.background, 0}, {prompt, 200}, {form.description, 120}, {form.box, -20}};
        for (const auto& piece : pieces) {
            // The middle of the drawn rectangle is compared, so the result does not hang on a
            // piece's anchor or size.
            const g2d::Rect box = krvtest::drawnBox(piece.node);
            EXPECT_FLOAT_EQ(box.getMidX(), kWidth / 2);
            EXPECT_FLOAT_EQ(box.getMidY(), kHeight / 2 + piece.above);
        }
        // Only the sign-up form fills the box, with two buttons and a text field; the log-in frame
        // leaves it empty and its text pointer null.
        EXPECT_EQ(krvtest::countNodes(form.box, isButton), c.boxButtons);
        EXPECT_EQ(form.text != nullptr, c.withEntry);
    }
}

}  // namespace
}  // namespace menutest
