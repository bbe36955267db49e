/*
 * Writes small atlas property lists and a 64x32 picture to a temporary folder, loads them into the
 * shared SpriteFrameCache and checks the frames that come out. Loading is all or nothing: one bad
 * frame keeps the good ones of the same list out as well. The frames refer to a texture in the
 * shared TextureCache, so the two caches are tested together, down to how a frame in use keeps the
 * picture's pixels loaded. Both caches outlive a single test, so they are purged after each one.
 */
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/sprite/SpriteFrameCache.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/sprite/AtlasFixture.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d {
namespace {

class SpriteFrameCacheTest : public ::testing::Test {
  protected:
    // The sink captures this fixture, so TearDown() has to remove it before the fixture goes. The
    // picture's size is what the bounds cases below are measured against.
    void SetUp() override {
        setLogSink([this](const std::string& line) { logged.push_back(line); });
        testing::writeSolidPng(folder, "atlas.png", 64, 32);
    }
    // Frames refer to textures, so their cache is emptied first. Clearing the pool then drops the
    // remaining temporary references, and the sink stays until last to take any lines logged on
    // the way.
    void TearDown() override {
        SpriteFrameCache::purge();
        TextureCache::purge();
        AutoreleasePool::getInstance().clear();
        resetLogSink();
    }
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }

    testing::TempFolder folder;
    std::vector<std::string> logged;
};

TEST_F(SpriteFrameCacheTest, ReadsFormat2FramesWithRotationAndTrim) {
    // The rectangle gives the unrotated size. A rotated frame covers the picture with width and
    // height exchanged, here 20x10 pixels from (2,4). The spaces inside b.png's braces below have
    // to be accepted too.
    std::string frames = testing::format2Frame("a.png", "{{2,4},{10,20}}", "{1,-2}", true, "{14,26}") +
                         testing::format2Frame("b.png", "{{30, 0}, {8, 8}}", "{0,0}", false, "{8,8}");
    std::string plist =
        folder.write("atlas.plist", testing::atlasPlist(frames, testing::metadata(2, "atlas.png")));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(plist));

    SpriteFrame* a = cache()->spriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getRect(), Rect(2, 4, 10, 20));
    EXPECT_TRUE(a->isRotated());
    EXPECT_EQ(a->getOffset(), Vec2(1, -2));
    EXPECT_EQ(a->getOriginalSize(), Size(14, 26));
    // The metadata says only atlas.png. The name is resolved against the folder of the property
    // list, which gives the full path used as the texture's key.
    EXPECT_EQ(a->getTexture(), TextureCache::getInstance()->textureForKey(folder.file("atlas.png")));
    SpriteFrame* b = cache()->spriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRect(), Rect(30, 0, 8, 8));
    EXPECT_FALSE(b->isRotated());
}

TEST_F(SpriteFrameCacheTest, ReadsFormat3WithAliasesAndFormat0Numbers) {
    // The frame is fetched below by its alias and not as c.png, so the alias has to lead to the
    // same data.
    std::string format3 =
        "<key>c.png</key><dict><key>aliases</key><array><string>c_alias</string></array>"
        "<key>spriteOffset</key><string>{0,1}</string><key>spriteSize</key><string>{6,4}</string>"
        "<key>spriteSourceSize</key><string>{6,6}</string><key>textureRect</key><string>{{40,10},{6,4}}</"
        "string>"
        "<key>textureRotated</key><true/></dict>";
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(
        folder.write("three.plist", testing::atlasPlist(format3, testing::metadata(3, "atlas.png")))));
    SpriteFrame* c = cache()->spriteFrameByName("c_alias");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->getRect(), Rect(40, 10, 6, 4));
    EXPECT_TRUE(c->isRotated());
    EXPECT_EQ(c->getOffset(), Vec2(0, 1));
    EXPECT_EQ(c->getOriginalSize(), Size(6, 6));

    // Format 0 stores each number under its own key. The original width of -5 is read back as 5,
    // so the sign is dropped.
    std::string format0 =
        "<key>d.png</key><dict><key>x</key><integer>1</integer><key>y</key><integer>2</integer>"
        "<key>width</key><integer>3</integer><key>height</key><integer>4</integer>"
        "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>0</real>"
        "<key>originalWidth</key><integer>-5</integer><key>originalHeight</key><integer>6</integer></dict>";
    // This metadata names no texture, so the picture is passed as the second argument.
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(
        folder.write("zero.plist", testing::atlasPlist(format0, "<key>format</key><integer>0</integer>")),
        folder.file("atlas.png")));
    SpriteFrame* d = cache()->spriteFrameByName("d.png");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->getRect(), Rect(1, 2, 3, 4));
    EXPECT_EQ(d->getOriginalSize(), Size(5, 6));
}

TEST_F(SpriteFrameCacheTest, MalformedAtlasAddsNothing) {
    std::string good = testing::format2Frame("good.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}");
    struct Case {
        const char* why;
        std::string xml;
    };
    // The first two lists also contain good.png, which must not get in alongside a bad frame.
    // far.png reaches x = 60 + 10 = 70 in a picture 64 wide. tall.png would fit as 40x4, but
    // rotated it needs 40 pixels of height where there are 32.
    std::vector<Case> cases = {
        {"bad rectangle",
         testing::atlasPlist(good + testing::format2Frame("bad.png", "{{1,2},{3}}", "{0,0}", false, "{3,3}"),
                             testing::metadata(2, "atlas.png"))},
        {"frame outside texture",
         testing::atlasPlist(
             good + testing::format2Frame("far.png", "{{60,0},{10,4}}", "{0,0}", false, "{10,4}"),
             testing::metadata(2, "atlas.png"))},
        {"rotated frame outside texture",
         testing::atlasPlist(testing::format2Frame("tall.png", "{{0,0},{40,4}}", "{0,0}", true, "{40,4}"),
                             testing::metadata(2, "atlas.png"))},
        {"missing texture", testing::atlasPlist(good, testing::metadata(2, "nothere.png"))},
        {"unknown format", testing::atlasPlist(good, testing::metadata(7, "atlas.png"))},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>"},
        {"not XML", "<plist><dict><key>frames"},
    };
    for (const Case& c : cases) {
        // Clearing here makes each case prove its own log line. The frame count needs no reset,
        // since it has to stay 0 throughout.
        logged.clear();
        EXPECT_FALSE(cache()->addSpriteFramesWithFile(folder.write("bad.plist", c.xml))) << c.why;
        EXPECT_EQ(cache()->getSpriteFrameCount(), 0u) << c.why;
        EXPECT_FALSE(logged.empty()) << c.why;
    }
    EXPECT_FALSE(cache()->addSpriteFramesWithFile(folder.file("absent.plist")));
    EXPECT_EQ(cache()->spriteFrameByName("good.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovesFramesOfOneAtlasAndUnusedFrames) {
    std::string first = folder.write(
        "one.plist",
        testing::atlasPlist(testing::format2Frame("one.png", "{{0,0},{4,4}}", "{0,0}", false, "{4,4}") +
                                testing::format2Frame("shared.png", "{{0,0},{2,2}}", "{0,0}", false, "{2,2}"),
                            testing::metadata(2, "atlas.png")));
    std::string second = folder.write(
        "two.plist",
        testing::atlasPlist(testing::format2Frame("two.png", "{{4,4},{4,4}}", "{0,0}", false, "{4,4}") +
                                testing::format2Frame("shared.png", "{{8,8},{2,2}}", "{0,0}", false, "{2,2}"),
                            testing::metadata(2, "atlas.png")));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(first));
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(second));
    // Both lists define shared.png and the later load won, so it now counts as a frame of
    // two.plist. Removing the frames of one.plist therefore takes only one.png.
    cache()->removeSpriteFramesFromFile(first);
    EXPECT_EQ(cache()->findSpriteFrame("one.png"), nullptr);
    ASSERT_NE(cache()->findSpriteFrame("shared.png"), nullptr);  // replaced by the second atlas
    EXPECT_EQ(cache()->findSpriteFrame("shared.png")->getRect().origin, Vec2(8, 8));

    // References left in the autorelease pool would make frames look used. Once they are gone,
    // only two.png has a holder besides the cache, through held, so shared.png is dropped and the
    // count goes from 2 to 1.
    AutoreleasePool::getInstance().clear();
    RefPtr<SpriteFrame> held = cache()->findSpriteFrame("two.png");
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache()->findSpriteFrame("two.png"), held.get());
}

TEST_F(SpriteFrameCacheTest, TheAtlasOfFramesNobodyShowsLetsItsPixelsGoPastTheBudget) {
    std::string frames = testing::format2Frame("a.png", "{{0,0},{8,8}}", "{0,0}", false, "{8,8}") +
                         testing::format2Frame("b.png", "{{8,0},{8,8}}", "{0,0}", false, "{8,8}");
    ASSERT_TRUE(cache()->addSpriteFramesWithFile(
        folder.write("atlas.plist", testing::atlasPlist(frames, testing::metadata(2, "atlas.png")))));
    // The number checked below covers frames that the cache alone holds, so references left in the
    // pool have to go first.
    AutoreleasePool::getInstance().clear();
    SpriteFrame* a = cache()->spriteFrameByName("a.png");
    Texture2D* atlas = a->getTexture();
    // One for each frame of this atlas that nobody else holds: 2 now, and 1 once a.png is
    // retained.
    EXPECT_EQ(cache()->holdsOnTextures().at(atlas), 2);

    TextureCache* textures = TextureCache::getInstance();
    // With a budget of 0 the picture is over it as soon as it is loaded, so only a frame in use
    // can keep its pixels.
    textures->setBudgetBytes(0);
    a->retain();  // a sprite shows a.png
    EXPECT_EQ(cache()->holdsOnTextures().at(atlas), 1);
    textures->removeUnusedTextures();
    // A second pass must not unload it either while a.png is held.
    textures->removeUnusedTextures();
    EXPECT_FALSE(atlas->isUnloaded());

    a->release();  // and is gone
    textures->removeUnusedTextures();
    EXPECT_TRUE(atlas->isUnloaded());
    // The frames stay; the picture is read again for the next sprite that draws one.
    ASSERT_EQ(cache()->spriteFrameByName("b.png")->getTexture(), atlas);
    // Pixel (9,1) lies inside b.png, which covers x from 8 to 15. Reading it needs atlas.png to be
    // in the folder still.
    EXPECT_EQ(atlas->getPixel(9, 1), Color4B(255, 255, 255, 255));
}

}  // namespace
}  // namespace g2d
