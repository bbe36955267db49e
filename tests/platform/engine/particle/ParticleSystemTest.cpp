/*
 * Steps particle systems by fixed slices of time and compares their counts, positions and loaded
 * settings with fixed expected values. The behaviour tests call update directly, while the
 * scheduling test at the end lets Director::mainLoop drive the system, so that removal from the
 * scene is covered too. Particle files are put together by number, particlePlist and gzipBase64,
 * written to a temporary folder and read back through ParticleSystemQuad::create. The fixture
 * collects log lines, because a refused file must leave a message as well as return null, and its
 * teardown empties the texture cache and autorelease pool that outlive a single test.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cmath>

#include "platform/engine/base/Director.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/particle/EmbeddedImage.h"
#include "platform/engine/particle/ParticleSystemQuad.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/texture/Texture2D.h"
#include "platform/engine/texture/TextureCache.h"
#include "tests/platform/engine/texture/TestPictures.h"

namespace g2d {
namespace {

// Packs bytes the way the textureImageData entry holds them: gzip first, then base64 without line
// breaks. Three bytes become four letters of six bits each, and a short last group is filled up
// with '='. For example, the two bytes 'h' and 'i' would give n = 0x686900 and the letters "aGk=".
std::string gzipBase64(const std::vector<uint8_t>& raw) {
    z_stream stream{};
    // Adding 16 to the window size of 15 makes zlib write a gzip header and trailer instead of its
    // own.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The one deflate call below must finish the whole stream, so the buffer is sized for the
    // worst case before it starts. It is cut down to total_out afterwards.
    std::vector<uint8_t> packed(deflateBound(&stream, raw.size()) + 32);
    stream.next_in = const_cast<Bytef*>(raw.data());
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < packed.size(); i += 3) {
        uint32_t n = packed[i] << 16 | (i + 1 < packed.size() ? packed[i + 1] << 8 : 0) |
                     (i + 2 < packed.size() ? packed[i + 2] : 0);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < packed.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < packed.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// The entries go in as they are, with no escaping, so callers must pass well-formed key and value
// pairs.
std::string particlePlist(const std::string& entries) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + entries + "</dict></plist>";
}

// Writes every value as a real with six decimals, even for whole-number settings: 50 becomes
// 50.000000. The loader therefore has to accept counts and modes in that form.
std::string number(const std::string& key, double value) {
    return "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
}

class ParticleSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The sink holds a pointer to this fixture, so it must be taken out before the fixture is
        // destroyed. TearDown does that last, which keeps anything logged during the purge going
        // to a live vector.
        setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        TextureCache::purge();
        AutoreleasePool::getInstance().clear();
        resetLogSink();
    }
    // Two particles a second living one second each; steps of a quarter second add up exactly.
    ParticleSystem* steadySystem(unsigned int total) {
        // The total is only a ceiling. With a rate of 2 and a life of 1 a system of 10 never fills
        // up, so the tests that pass 10 see the rate and not the cap.
        ParticleSystem* system = ParticleSystemQuad::createWithTotalParticles(total);
        system->setLife(1);
        system->setEmissionRate(2);
        return system;
    }

    testing::TempFolder folder;
    std::vector<std::string> logged;
};

// With an interval of 0.5 the counter reads 0.25, then 0.5, which is not yet past it, then 0.75,
// which gives the first birth in frame 3 and leaves 0.25 over. That particle has 0.75, 0.5 and
// 0.25 seconds left after frames 3, 4 and 5 and is gone in frame 6.
TEST_F(ParticleSystemTest, CountsFollowEmissionRateAndLife) {
    ParticleSystem* system = steadySystem(10);
    std::vector<unsigned int> counts;
    for (int i = 0; i < 12; ++i) {
        system->update(0.25f);
        counts.push_back(system->getParticleCount());
    }
    // One birth every half second (the counter must pass the interval); a particle ages in the frame
    // it is born in, so each is seen for three frames.
    EXPECT_EQ(counts, (std::vector<unsigned int>{0, 0, 1, 1, 2, 1, 2, 1, 2, 1, 2, 1}));

    ParticleSystem* capped = steadySystem(3);
    // A quarter second at 100 a second asks for about 25 births, so the total of 3 is what stops
    // it.
    capped->setEmissionRate(100);
    capped->update(0.25f);
    EXPECT_EQ(capped->getParticleCount(), 3u);
    EXPECT_TRUE(capped->isFull());
}

TEST_F(ParticleSystemTest, FiniteDurationStopsAndRemovesItself) {
    Node* parent = Node::create();
    ParticleSystem* system = steadySystem(10);
    system->setDuration(1);
    system->setAutoRemoveOnFinish(true);
    parent->addChild(system);
    // Five steps make 1.25 seconds, just past the duration of 1. Emission has ended by then, but
    // particles born late are still alive, so the system must not have left its parent yet.
    for (int i = 0; i < 5; ++i) system->update(0.25f);
    EXPECT_FALSE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
    // The child count is tested before each step, so update is not called again once the system
    // has removed itself. Four steps are enough, as no particle lives longer than one second.
    for (int i = 0; i < 4 && parent->getChildrenCount() > 0; ++i) system->update(0.25f);
    EXPECT_EQ(parent->getChildrenCount(), 0u);

    ParticleSystem* stopped = steadySystem(10);
    for (int i = 0; i < 4; ++i) stopped->update(0.25f);
    stopped->stopSystem();
    // Two seconds without births outlast the one-second life of whatever was there when the system
    // stopped.
    for (int i = 0; i < 8; ++i) stopped->update(0.25f);
    EXPECT_EQ(stopped->getParticleCount(), 0u);
    stopped->resetSystem();
    EXPECT_TRUE(stopped->isActive());
}

TEST_F(ParticleSystemTest, SeedDecidesTheDrawsAndRadiusModeCircles) {
    // Builds a new system for each call, so that nothing but the seed can make two runs differ.
    // The seed is set before the first update because the random draws are made as particles are
    // born. After eight steps one particle is alive, so a single x is compared.
    auto positions = [this](uint32_t seed) {
        ParticleSystem* system = steadySystem(10);
        system->setPosVar(Vec2(50, 50));
        system->setSpeed(10);
        system->setAngleVar(180);
        system->setRandomSeed(seed);
        for (int i = 0; i < 8; ++i) system->update(0.25f);
        std::vector<float> xs;
        for (const Particle& p : system->getParticles()) xs.push_back(p.pos.x);
        return xs;
    };
    EXPECT_EQ(positions(7), positions(7));
    EXPECT_NE(positions(7), positions(8));

    ParticleSystem* ring = ParticleSystemQuad::createWithTotalParticles(1);
    ring->setEmitterMode(ParticleSystem::EmitterMode::Radius);
    ring->setLife(10);
    // The high rate makes the only particle appear in the first update.
    ring->setEmissionRate(1000);
    ring->setStartRadius(10);
    // This special value keeps the radius at its start value of 10 for the particle's whole life.
    ring->setEndRadius(ParticleSystem::kStartRadiusEqualToEndRadius);
    ring->setRotatePerSecond(90);
    ring->update(0.5f);
    ring->update(0.5f);
    ASSERT_EQ(ring->getParticleCount(), 1u);
    // The particle already moves in the frame it is born in, so two half-second steps at 90
    // degrees a second make a full quarter turn. At radius 10 that puts it at (0, -10), give or
    // take float rounding.
    EXPECT_NEAR(ring->getParticles()[0].pos.x, 0, 1e-4);
    EXPECT_NEAR(ring->getParticles()[0].pos.y, -10, 1e-4);
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindWhenTheEmitterMoves) {
    ParticleSystem* system = ParticleSystemQuad::createWithTotalParticles(1);
    system->setLife(10);
    system->setEmissionRate(1000);
    system->update(0.01f);
    system->setPosition(30, 0);
    // Draw positions are relative to the emitter. The particle was born at 0, so when the emitter
    // moves 30 to the right it must be drawn at -30 to stay where it was.
    EXPECT_EQ(system->drawPositionOf(system->getParticles()[0]), Vec2(-30, 0));
    // The same living particle is asked again, so the position type must be applied when the draw
    // position is worked out, not fixed at birth.
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    EXPECT_EQ(system->drawPositionOf(system->getParticles()[0]), Vec2(0, 0));
}

TEST_F(ParticleSystemTest, ReadsAParticleFileWithEmbeddedPicture) {
    // Four white RGBA pixels, 16 bytes of 255.
    std::vector<uint8_t> png = testing::encodePng(2, 2, std::vector<uint8_t>(16, 255));
    std::string entries =
        number("maxParticles", 50) + number("particleLifespan", 2) + number("emitterType", 1) +
        number("maxRadius", 40) + number("minRadius", 5) + number("rotatePerSecond", 30) +
        number("blendFuncSource", 770) + number("blendFuncDestination", 1) + number("duration", -1) +
        number("startColorRed", 1) + number("finishColorAlpha", 0.5) + number("gravityy", -9) +
        "<key>textureFileName</key><string>spark.png</string>"
        "<key>textureImageData</key><string>" +
        gzipBase64(png) + "</string>";
    // No spark.png is written to the folder, so the texture can come only from the embedded data.
    ParticleSystem* system = ParticleSystemQuad::create(folder.write("spark.plist", particlePlist(entries)));
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 50u);
    EXPECT_EQ(system->getEmitterMode(), ParticleSystem::EmitterMode::Radius);
    // The file names no emission rate. It follows from the count and the lifespan: 50 / 2 = 25.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 25);
    EXPECT_FLOAT_EQ(system->getStartRadius(), 40);
    EXPECT_FLOAT_EQ(system->getEndRadius(), 5);
    EXPECT_FLOAT_EQ(system->getGravity().y, -9);
    EXPECT_EQ(system->getDuration(), ParticleSystem::kDurationInfinity);
    EXPECT_TRUE(system->isBlendAdditive());
    // Only the red part is in the file; the parts left out, alpha among them, read as 0.
    EXPECT_EQ(system->getStartColor(), Color4F(1, 0, 0, 0));
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 2);
}

TEST_F(ParticleSystemTest, MalformedFilesAreRejectedWhole) {
    // The smallest set of entries that loads. Cases that start from it add one bad entry each, and
    // the ok.plist check at the end shows that the base is not what gets them refused.
    std::string base = number("maxParticles", 5) + number("particleLifespan", 1);
    struct Case {
        const char* why;
        std::string xml;
    };
    std::vector<Case> cases = {
        {"not XML", "<plist><dict><key>x"},
        {"no particle count", particlePlist(number("particleLifespan", 1))},
        {"count too large", particlePlist(number("maxParticles", 1e9))},
        {"text for a number", particlePlist(base + "<key>speed</key><string>fast</string>")},
        {"unknown emitter", particlePlist(base + number("emitterType", 3))},
        {"unknown blend", particlePlist(base + number("blendFuncSource", 12345))},
        {"missing texture", particlePlist(base + "<key>textureFileName</key><string>nothere.png</string>")},
        {"corrupt embedded picture",
         particlePlist(base + "<key>textureImageData</key><string>H4sIAAAAAAAA/////</string>")},
        {"array at the top", "<plist><array/></plist>"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a message from an earlier one cannot satisfy the check.
        logged.clear();
        EXPECT_EQ(ParticleSystemQuad::create(folder.write("bad.plist", c.xml)), nullptr) << c.why;
        EXPECT_FALSE(logged.empty()) << c.why;
    }
    EXPECT_EQ(ParticleSystemQuad::create(folder.file("absent.plist")), nullptr);
    EXPECT_NE(ParticleSystemQuad::create(folder.write("ok.plist", particlePlist(base))), nullptr);
}

TEST(EmbeddedImageTest, RefusesBadBase64AndOversizedData) {
    std::vector<uint8_t> out;
    // The line break after the padding is skipped, not refused.
    EXPECT_TRUE(EmbeddedImage::decodeBase64("aGk=\n", &out));
    EXPECT_EQ(out, (std::vector<uint8_t>{'h', 'i'}));
    // A character outside the alphabet is refused, and so is a letter after padding in the next
    // check.
    EXPECT_FALSE(EmbeddedImage::decodeBase64("a*b", &out));
    EXPECT_FALSE(EmbeddedImage::decodeBase64("aG=k", &out));

    // 1 MB of zeros squeezes into a few kilobytes; a 1000-byte limit must stop it.
    std::vector<uint8_t> zeros(1 << 20, 0);
    uLongf size = compressBound(zeros.size());
    std::vector<uint8_t> packed(size);
    compress(packed.data(), &size, zeros.data(), zeros.size());
    // compress has set size to the number of bytes it really wrote; the rest of the buffer must go
    // before the data is inflated.
    packed.resize(size);
    EXPECT_FALSE(EmbeddedImage::inflate(packed, 1000, &out));
    // The limit is inclusive: output of exactly that many bytes is accepted.
    EXPECT_TRUE(EmbeddedImage::inflate(packed, zeros.size(), &out));
    EXPECT_EQ(out.size(), zeros.size());
    // Half a stream never reaches its end, so it must fail even though the limit is large enough.
    packed.resize(packed.size() / 2);
    EXPECT_FALSE(EmbeddedImage::inflate(packed, zeros.size(), &out));
}

}  // namespace
}  // namespace g2d

namespace g2d {
namespace {

// Nothing here calls update on the system; its particles can only come from the frame loop.
TEST(ParticleSchedulingTest, RunsOnTheFrameLoopAndLeavesTheSceneWhenDone) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    ParticleSystem* system = ParticleSystemQuad::createWithTotalParticles(10);
    system->setLife(0.5f);
    system->setEmissionRate(4);
    system->setDuration(1);
    system->setAutoRemoveOnFinish(true);
    // Holds a reference of its own, because the system is still read through the raw pointer after
    // the scene has dropped it.
    RefPtr<ParticleSystem> watch(system);
    director->mainLoop(0.25f);
    scene->addChild(system);
    unsigned int most = 0;
    // Twelve frames are three seconds, well over the one second of emission plus the last
    // half-second life.
    for (int frame = 0; frame < 12; ++frame) {
        director->mainLoop(0.25f);
        most = std::max(most, system->getParticleCount());
    }
    EXPECT_GT(most, 0u);
    EXPECT_EQ(system->getParent(), nullptr);
    // A count of 1 means that watch is the last holder, so neither the scene nor the frame loop
    // still keeps the finished system.
    EXPECT_EQ(watch->getReferenceCount(), 1u);
    watch.reset();
    Director::reset();
}

}  // namespace
}  // namespace g2d
