// Renderer behaviour that is best checked by numbers rather than by a picture.
#include <cmath>
#include <limits>

#include "platform/engine/effects/ClippingNode.h"
#include "platform/engine/label/LabelTTF.h"
#include "platform/engine/layer/LayerColor.h"
#include "platform/engine/render/DrawContext.h"
#include "platform/engine/render/Rasterizer.h"
#include "platform/engine/sprite/Sprite.h"
#include "tests/platform/engine/render/RenderFixture.h"

namespace g2d {
namespace {

using testing::makeTexture;

class RenderBehaviourTest : public testing::RenderFixture {
  protected:
    // Made anew for each test along with the fixture. It is not the running scene until a test
    // gives it to the Director; draw(scene) does not need that.
    Scene* scene = Scene::create();
};

TEST_F(RenderBehaviourTest, PngKeepsEveryByte) {
    FrameImage image(5, 3);
    // Alpha falls to 175 at x = 4 while red rises to 200 there. Premultiplied storage cannot hold
    // red above alpha, so the colours must be written straight to come back unchanged.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y,
                           Color4B(uint8_t(x * 50), uint8_t(y * 90), uint8_t(x * y), uint8_t(255 - x * 20)));
    testing::RenderFixture::useFrame(64, 64, 64, 64, ResolutionPolicy::ExactFit, 1);
    std::string path = (std::filesystem::temp_directory_path() / "h13_roundtrip.png").string();
    ASSERT_TRUE(savePng(image, path));
    std::optional<FrameImage> back = PngFile::load(path);
    // Removed before the assertion, so a failed load does not leave the file behind.
    std::filesystem::remove(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, image);
    // Encoding the same image twice must give the same bytes, so nothing that changes from run to
    // run may go into the output.
    EXPECT_EQ(PngFile::encode(image), PngFile::encode(image));
    EXPECT_TRUE(PngFile::encode(FrameImage()).empty());
    EXPECT_FALSE(savePng(image, "/nonexistent-folder/x.png"));
}

// Translucent colour shows how many times each pixel was drawn.
TEST_F(RenderBehaviourTest, ShapesThatShareAnEdgeDrawEachPixelOnce) {
    FrameImage image(16, 16, Color4B(0, 0, 0, 255));
    Primitive left, right, lower, upper;
    // White at half opacity over black gives 128 when drawn once. A second pass adds half of what
    // is left and gives 191, so 191 is the mark of a pixel drawn twice.
    for (Primitive* p : {&left, &right, &lower, &upper}) {
        p->color = Color4F(1, 1, 1, 0.5f);
        p->blend = BlendFunc::normal();
    }
    // Two parallelograms meeting on a slanted edge through pixel rows at fractional places.
    left.origin = Vec2(1.3f, 1.2f), left.axisS = Vec2(5.37f, 1.1f), left.axisT = Vec2(0.9f, 12.4f);
    // The right shape starts where the left one's S axis ends and uses the same T axis, so the two
    // edges are the same line.
    right.origin = left.origin + left.axisS, right.axisS = Vec2(6.1f, -0.7f), right.axisT = left.axisT;
    PixelRect all{0, 0, 16, 16};
    Rasterizer::draw(left, image, all);
    Rasterizer::draw(right, image, all);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_NE(image.getPixel(x, y).r, 191) << x << "," << y;
    // And two triangles of one quad, as strips are drawn.
    FrameImage strip(16, 16, Color4B(0, 0, 0, 255));
    Vec2 a(1.1f, 2.3f), b(14.2f, 1.7f), c(2.6f, 14.9f), d(13.4f, 13.1f);
    lower.shape = upper.shape = Primitive::Shape::Triangle;
    // A triangle's corners are its origin and the origin plus each axis. Lower is a, b, c and
    // upper is b, d, c, so they share the diagonal from b to c, each walking it from a different
    // corner.
    lower.origin = a, lower.axisS = b - a, lower.axisT = c - a;
    upper.origin = b, upper.axisS = d - b, upper.axisT = c - b;
    Rasterizer::draw(lower, strip, all);
    Rasterizer::draw(upper, strip, all);
    int covered = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            EXPECT_NE(strip.getPixel(x, y).r, 191) << x << "," << y;
            covered += strip.getPixel(x, y).r == 128;
        }
    // Finding no 191 would also be true of an empty image. The quad covers about 144 pixels, so
    // more than 120 at exactly 128 shows that it was filled, with some room for the edges.
    EXPECT_GT(covered, 120);
}

TEST_F(RenderBehaviourTest, PremultipliedPicturesAndOpacityBlendLikeStraightColour) {
    scene->addChild(LayerColor::create(Color4B(255, 255, 255, 255)));
    // The two sprites reach half opacity by different ways: this one through the alpha of its
    // texels, the other through setOpacity on an opaque texture.
    RefPtr<Texture2D> halfRed = makeTexture(4, 4, [](int, int) { return Color4B(255, 0, 0, 128); });
    Sprite* sprite = Sprite::createWithTexture(halfRed.get());
    sprite->setPosition(10, 10);
    scene->addChild(sprite);
    RefPtr<Texture2D> red = makeTexture(4, 4, [](int, int) { return Color4B(255, 0, 0, 255); });
    Sprite* faded = Sprite::createWithTexture(red.get());
    faded->setPosition(30, 10);
    faded->setOpacity(128);
    scene->addChild(faded);
    FrameImage image = draw(scene);
    // Half red over white is pink either way, never darkened by alpha applied twice.
    for (int x : {10, 30}) {
        // Image rows count down from the top and node positions count up from the bottom, hence 64
        // - 10. White showing through at 127/255 gives green and blue of 127, and red stays full;
        // alpha applied twice would pull red down to about 191.
        Color4B c = image.getPixel(x, 64 - 10);
        EXPECT_EQ(c.r, 255) << x;
        EXPECT_NEAR(c.g, 127, 1) << x;
        EXPECT_NEAR(c.b, 127, 1) << x;
    }
}

TEST_F(RenderBehaviourTest, HostileGeometryDrawsNothingAndNeverCrashes) {
    RefPtr<Texture2D> texture = makeTexture(4, 4, [](int, int) { return Color4B(255, 255, 255, 255); });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vec2 position;
        float scale;
        float rotation;
        Rect textureRect;
    };
    // Not-a-number and infinite values, sizes whose products overflow a float, a scale of 0 that
    // cannot be inverted, and texture rectangles partly or wholly off the 4 by 4 picture.
    const Case cases[] = {
        {{nan, 10}, 1, 0, {0, 0, 4, 4}},          {{10, 10}, inf, 0, {0, 0, 4, 4}},
        {{10, 10}, 1, nan, {0, 0, 4, 4}},         {{1e30f, -1e30f}, 1e20f, 0, {0, 0, 4, 4}},
        {{10, 10}, 0, 0, {0, 0, 4, 4}},           {{10, 10}, 1, 0, {-50, -50, 3, 3}},
        {{10, 10}, 1, 0, {100, 100, 1e9f, 1e9f}}, {{10, 10}, 1, 0, {nan, 0, 4, inf}},
    };
    for (const Case& c : cases) {
        Scene* s = Scene::create();
        Sprite* sprite = Sprite::createWithTexture(texture.get(), c.textureRect);
        sprite->setPosition(c.position);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        s->addChild(sprite);
        FrameImage image = draw(s);
        // Pixels are not compared here; what counts is that the draw returns and the frame keeps
        // its width.
        EXPECT_EQ(image.getWidth(), 64);
    }
    // A clip far outside the frame hides its subtree; an empty label and a label of size 0 draw nothing.
    ClippingNode* clip = ClippingNode::create(Rect(1e9f, 1e9f, 5, 5));
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    scene->addChild(clip);
    scene->addChild(LabelTTF::create("", G2D_DEFAULT_FONT, 12));
    scene->addChild(LabelTTF::create("x", G2D_DEFAULT_FONT, 0));
    EXPECT_EQ(draw(scene), FrameImage(64, 64));
    // A frame size of nonsense gives a bounded (or empty) frame.
    Director::getInstance()->setFrameSize(nan, 1e12f);
    FrameImage odd = renderer.renderRunningScene();
    EXPECT_LE(odd.getHeight(), FrameImage::kMaxSide);
}

class Marker : public Node {
  public:
    static Marker* create() { return autoreleased(new Marker()); }
    void draw(DrawContext& context) override { context.fillRect(Rect(0, 0, 4, 4), Color4F(0, 1, 0, 1)); }
};

// Inherits the green draw, so a blue square can come only from the drawer registered for this
// type.
class Special : public Marker {
  public:
    static Special* create() { return autoreleased(new Special()); }
};

TEST_F(RenderBehaviourTest, NodeTypesDrawThemselvesOrThroughARegisteredDrawer) {
    Marker* own = Marker::create();
    own->setPosition(2, 2);
    scene->addChild(own);
    Special* special = Special::create();
    special->setPosition(20, 2);
    scene->addChild(special);
    // Registered for Special alone; the plain Marker must go on using its own draw.
    renderer.getDrawers().add<Special>(
        [](Special&, DrawContext& context) { context.fillRect(Rect(0, 0, 4, 4), Color4F(0, 0, 1, 1)); });
    FrameImage image = draw(scene);
    // The square spans 2 to 6 from the bottom, which is rows 58 to 61 from the top, so row 60 lies
    // inside it.
    EXPECT_EQ(image.getPixel(3, 60), Color4B(0, 255, 0, 255));   // Node::draw
    EXPECT_EQ(image.getPixel(21, 60), Color4B(0, 0, 255, 255));  // the registered drawer wins
}

TEST_F(RenderBehaviourTest, HiddenSubtreesAndRunningSceneSwitches) {
    LayerColor* hidden = LayerColor::create(Color4B(255, 0, 0, 255));
    // The child stays visible itself, so an empty frame shows that hiding a node hides everything
    // below it.
    hidden->addChild(LayerColor::create(Color4B(0, 255, 0, 255)));
    hidden->setVisible(false);
    scene->addChild(hidden);
    EXPECT_EQ(draw(scene), FrameImage(64, 64));
    EXPECT_EQ(renderer.renderRunningScene(), FrameImage(64, 64));  // nothing running yet
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->mainLoop(0);
    // No further frame is run after this, so rendering must read visibility from the tree as it
    // stands. The green child is drawn over its red parent, which is why green is expected.
    hidden->setVisible(true);
    EXPECT_EQ(renderer.renderRunningScene().getPixel(5, 5), Color4B(0, 255, 0, 255));
}

}  // namespace
}  // namespace g2d
