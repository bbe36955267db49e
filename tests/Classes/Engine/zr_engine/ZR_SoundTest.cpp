/*
 * Checks how ZR_Sound passes music and effects on to the AudioEngine. The music switch decides
 * whether playBGM reaches the audio engine, while effects depend on volume alone. Small
 * placeholder files in a temporary app folder let the engine find the tracks by name, and the
 * singletons are reset around each test.
 */
#include "Engine/ZR_Sound.h"

#include <gtest/gtest.h>

#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/system/FileUtils.h"
#include "tests/platform/engine/system/TempFolder.h"

using ZR_ENGINE::ZR_Sound;

namespace {

// Sound files must exist for the audio engine to play them.
class ZR_SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ZR_Sound::resetInstance();
        g2d::AudioEngine::reset();
        g2d::FileUtils::destroyInstance();
        temp.write("app/ui_bgm.mp3", "music");
        temp.write("app/battle_bgm.mp3", "music");
        temp.write("app/ew_btn_01.mp3", "effect");
        // The app root must point at the folder before a test plays anything, as the tests pass
        // bare file names.
        g2d::FileUtils::getInstance()->setAppRoot(temp.path() + "app");
        ZR_Sound::InitSound();
    }
    void TearDown() override {
        ZR_Sound::resetInstance();
        g2d::AudioEngine::reset();
        g2d::FileUtils::destroyInstance();
    }
    static ZR_Sound* sound() { return ZR_Sound::GetInstance(); }
    static g2d::AudioEngine* audio() { return g2d::AudioEngine::getInstance(); }

    TempFolder temp;
};

TEST_F(ZR_SoundTest, MusicOffRemembersTheTrackButPlaysNothing) {
    // With music off, playBGM still stores the name, so getCurrentBGM and the audio engine give
    // different answers.
    sound()->setOnOffBGM(false);
    sound()->playBGM("ui_bgm.mp3", true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(sound()->getCurrentBGM(), "ui_bgm.mp3");

    // Switching on alone starts nothing; the screen asks for its track again.
    sound()->setOnOffBGM(true);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    sound()->playBGM("ui_bgm.mp3", true);
    EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
    EXPECT_TRUE(audio()->isBackgroundMusicLooping());
}

TEST_F(ZR_SoundTest, SwitchingMusicOffStopsItAndForgetsTheTrack) {
    sound()->playBGM("battle_bgm.mp3", false);
    ASSERT_TRUE(audio()->isBackgroundMusicPlaying());
    // Switching off clears the stored name, but a name passed to playBGM while music is already
    // off is kept, as the test above shows.
    sound()->setOnOffBGM(false);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_EQ(sound()->getCurrentBGM(), "");
    EXPECT_FALSE(sound()->isOnBGM());
    // stopBGM keeps the track's data for the next start.
    EXPECT_TRUE(audio()->isBackgroundMusicLoaded("battle_bgm.mp3"));
}

TEST_F(ZR_SoundTest, EffectsIgnoreTheMusicSwitchAndAreSilencedByVolume) {
    sound()->setOnOffBGM(false);
    sound()->setVolumeEffect(0.0f);
    sound()->playEffect("ew_btn_01.mp3", false);
    // At volume 0 the effect still counts as playing; it is silent, not skipped.
    EXPECT_EQ(audio()->getPlayingEffects().size(), 1u);
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 0.0f);
    sound()->stopAllEffect();
    EXPECT_TRUE(audio()->getPlayingEffects().empty());

    sound()->setVolumeBGM(0.0f);
    // Calling InitSound again puts both volumes back to 1, whatever was set before.
    ZR_Sound::InitSound();
    EXPECT_FLOAT_EQ(audio()->getEffectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio()->getBackgroundMusicVolume(), 1.0f);
}

}  // namespace
