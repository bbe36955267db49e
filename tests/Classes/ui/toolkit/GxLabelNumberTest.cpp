/*
 * Draws a sheet of digit and sign frames in memory, gives numbers to GxLabelNumber and checks
 * which glyph sprites show, how large the label becomes and where its glyphs stand. The fixture
 * registers the frames in the shared caches before each test, because the label is created from a
 * frame name pattern. Those caches and the director are dropped after each test, so no frame
 * carries over.
 */
#include "ui/GxLabelNumber.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Director.h"
#include "platform/engine/sprite/Sprite.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace KRV {
namespace {

// Digits 10 x 12, minus 6 wide, plus 8 wide, under "num_%d.png", "num_minus.png", "num_plus.png".
class GxLabelNumberTest : public ::testing::Test {
  protected:
    // The digits fill x 0 to 100, the minus 100 to 106 and the plus 106 to 114, so all fit the 128
    // x 16 picture. Their different widths let the label's total width tell which sign was used.
    void SetUp() override {
        const std::vector<uint8_t> png =
            g2d::testing::encodePng(128, 16, std::vector<uint8_t>(128 * 16 * 4, 255));
        g2d::Image picture;
        ASSERT_TRUE(picture.initWithImageData(png.data(), png.size()));
        g2d::Texture2D* texture = g2d::TextureCache::getInstance()->addImage(picture, "digits.png");
        g2d::SpriteFrameCache* cache = g2d::SpriteFrameCache::getInstance();
        for (int d = 0; d < 10; ++d) {
            cache->addSpriteFrame(g2d::SpriteFrame::create(texture, g2d::Rect(d * 10.0f, 0, 10, 12)),
                                  "num_" + std::to_string(d) + ".png");
        }
        cache->addSpriteFrame(g2d::SpriteFrame::create(texture, g2d::Rect(100, 0, 6, 12)), "num_minus.png");
        cache->addSpriteFrame(g2d::SpriteFrame::create(texture, g2d::Rect(106, 0, 8, 12)), "num_plus.png");
    }
    void TearDown() override {
        g2d::SpriteFrameCache::purge();
        g2d::TextureCache::purge();
        g2d::Director::reset();
    }

    static int shownCount(const GxLabelNumber* label) {
        int shown = 0;
        for (const g2d::Sprite* sprite : label->getDigitSprites()) shown += sprite->isVisible() ? 1 : 0;
        return shown;
    }
};

TEST_F(GxLabelNumberTest, DigitsSignsAndWidths) {
    struct Case {
        std::int64_t number;
        bool minus, plus;
        int minDigits;
        float letterSpace;
        int shown;
        float width;
    };
    // Letter space counts between glyphs only: ten digits at -2 give 10 * 10 - 9 * 2 = 82. Zero
    // gets no plus sign even with plus switched on, and a minimum of three digits pads it to three
    // glyphs.
    const Case cases[] = {
        {0, false, false, 0, 0, 1, 10},
        {0, false, false, 3, 0, 3, 30},
        {-5, false, false, 0, 0, 1, 10},  // shown as 0, no sign
        {-5, true, false, 0, 0, 2, 16},
        {7, false, true, 0, 1, 2, 10 + 8 + 1},
        {0, false, true, 0, 0, 1, 10},
        {1234567890, false, false, 0, -2, 10, 82},
        {99999999999999, false, false, 0, 0, 13, 130},  // lowest 13 digits
    };
    for (const Case& c : cases) {
        GxLabelNumber* label = GxLabelNumber::createWithSpriteFrameNameFormat("num_%d.png", c.letterSpace,
                                                                              c.minus, c.plus, c.minDigits);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(shownCount(label), 0);
        label->setNumber(c.number);
        EXPECT_EQ(shownCount(label), c.shown) << c.number;
        EXPECT_FLOAT_EQ(label->getContentSize().width, c.width) << c.number;
        EXPECT_FLOAT_EQ(label->getContentSize().height, 12) << c.number;
    }
    g2d::AutoreleasePool::getInstance().clear();
}

TEST_F(GxLabelNumberTest, MinusSitsLeftOfTheDigitsAroundTheLabelAnchor) {
    GxLabelNumber* label = GxLabelNumber::createWithSpriteFrameNameFormat("num_%d.png", 0, true, false, 0);
    label->setNumber(-5);
    // Index 0 is the digit and the sign comes after it, so the sign's right edge is 8 - 10 = -2.
    const auto& sprites = label->getDigitSprites();
    // Box 16 x 12 centred: the digit's top-right corner at (8, 6), the sign's at (-2, 6).
    EXPECT_EQ(sprites[0]->getPosition(), g2d::Point(8, 6));
    EXPECT_EQ(sprites[1]->getPosition(), g2d::Point(-2, 6));
    EXPECT_EQ(sprites[1]->getDisplayFrame(),
              g2d::SpriteFrameCache::getInstance()->findSpriteFrame("num_minus.png"));
    // The anchor given here moves the glyphs while the node's own anchor stays (0, 0). With (1, 0)
    // the box's bottom-right corner lies on the origin, which puts the digit's top-right corner at
    // (0, 12).
    label->setAnchorPoint(g2d::Vec2(1, 0));
    EXPECT_EQ(label->getAnchorPoint(), g2d::Vec2(0, 0));
    EXPECT_EQ(sprites[0]->getPosition(), g2d::Point(0, 12));
    g2d::AutoreleasePool::getInstance().clear();
}

}  // namespace
}  // namespace KRV
