/*
 * Drives the support page inside the options test fixture: a test stores a language, enters the
 * page and reads its labels and buttons back from the node tree. The checks pin which buttons a
 * language gets and where they stand, and how the version, the build and the device code are
 * written into their texts. Taps are followed to what the fixture records, the copied strings and
 * the opened web pages. The language has to be stored before the page is entered, because the page
 * is built from it.
 */
#include "app/AppConfig.h"
#include "frame/GameData.h"
#include "frame/PopupManager.h"
#include "net/ResourceDocu.h"
#include "scenes/entry/SceneSupport.h"
#include "tests/Classes/scenes/options/OptionsFixture.h"

namespace optionstest {
namespace {

using KRV::SceneSupport;

class SceneSupportTest : public OptionsFixture {
  protected:
    // A language of -1 stands for a player who never chose one: the key is deleted rather than
    // written, so the page must fall back on its default. The result is null when the entered
    // screen is no support page.
    SceneSupport* enterSupport(int language) {
        g2d::UserDefault* settings = g2d::UserDefault::getInstance();
        if (language == -1) {
            settings->deleteValueForKey("language");
        } else {
            settings->setIntegerForKey("language", language);
        }
        return dynamic_cast<SceneSupport*>(enter(SceneSupport::scene()));
    }
    // The page's own buttons (children of the page) by caption, with their places.
    static std::vector<std::pair<std::string, g2d::Point>> buttons(g2d::Node* page) {
        std::vector<std::pair<std::string, g2d::Point>> found;
        for (g2d::Node* child : page->getChildren()) {
            std::vector<g2d::LabelTTF*> labels;
            collectLabels(child, labels);
            // A button without a label or with several is left out, so the caption paired with a
            // place is unambiguous.
            if (dynamic_cast<vu::Button*>(child) && labels.size() == 1)
                found.emplace_back(labels[0]->getString(), child->getPosition());
        }
        return found;
    }
};

TEST_F(SceneSupportTest, ButtonsFollowTheStoredLanguage) {
    using Buttons = std::vector<std::pair<std::string, g2d::Point>>;
    // Two buttons side by side stand at x 80 and 240, a lone one midway at 160. Language 1 adds a
    // third and moves the copy button up to 140, above the pair at 90. No stored language must
    // give the same as language 0.
    const std::vector<std::pair<int, Buttons>> cases = {
        {-1, {{"Copy code", {80, 100}}, {"Contact", {240, 100}}}},
        {0, {{"Copy code", {80, 100}}, {"Contact", {240, 100}}}},
        {3, {{"Copy code", {160, 100}}}},
        {5, {{"Copy code", {160, 100}}}},
        {1, {{"Copy code", {160, 140}}, {"Contact", {80, 90}}, {"Privacy", {240, 90}}}},
    };
    for (const auto& [language, expected] : cases) {
        SceneSupport* page = enterSupport(language);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(buttons(page), expected) << "language " << language;
    }
    EXPECT_EQ(SceneSupport::textOffset(1, 480), 30);
    EXPECT_EQ(SceneSupport::textOffset(1, 568), 0);
    EXPECT_EQ(SceneSupport::textOffset(0, 480), 0);
}

TEST_F(SceneSupportTest, TextsFillOnlyTheirOnePlaceholderAndTheCodeIsCopied) {
    KRV::PopupManager::instance()->clear();
    const size_t historyBefore = KRV::GameData::getInstance()->pageHistory().getPrevPageCount();
    // The code holds a "%n" so that a second formatting pass over the filled text would show up in
    // the label or in the copied string.
    deviceId = "DEV-%n-42";
    SceneSupport* page = enterSupport(-1);
    EXPECT_EQ(KRV::GameData::getInstance()->pageHistory().getPrevPageCount(), historyBefore);
    // Version line: only "%s" is filled, the other '%' stays as text.
    g2d::LabelTTF* version = findLabel(page, "Version VER 2.0.4 (%d)");
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->getPosition(), g2d::Vec2(160, kHeight - 115 - 20));
    const std::string build =
        "Build VER 2.0.4-0116_" + std::to_string(HttpRequest::ResourceDocu::inst().getLocalVer());
    ASSERT_NE(findLabel(page, build), nullptr);
    EXPECT_EQ(findLabel(page, build)->getPositionY(), kHeight - 115 - 40);
    ASSERT_NE(findLabel(page, "Code: DEV-%n-42"), nullptr);
    EXPECT_EQ(findLabel(page, "Code: DEV-%n-42")->getPositionY(), kHeight - 115 - 200);
    EXPECT_EQ(SceneSupport::fullVersion(12), "VER 2.0.4-0116_12");

    tapNode(buttonWithCaption(page, "Copy code"));
    EXPECT_EQ(copied, (std::vector<std::string>{"DEV-%n-42"}));
    EXPECT_EQ(topDialog(), nullptr);
    tapNode(buttonWithCaption(page, "Contact"));
    ASSERT_EQ(webPages, (std::vector<std::string>{KRV::AppConfig::kSupportSiteEnglish}));
    // rfind with start 0 can match at the beginning only, so this tests the prefix.
    for (const char* address : {KRV::AppConfig::kSupportSiteEnglish, KRV::AppConfig::kSupportPageKorean,
                                KRV::AppConfig::kPrivacyTermsPage})
        EXPECT_EQ(std::string(address).rfind("https://", 0), 0u) << address;
}

}  // namespace
}  // namespace optionstest
