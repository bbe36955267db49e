/*
 * Checks the audio engine by its reported state: a test plays, pauses, stops or unloads sounds and
 * then asks what is playing, paused or loaded. Background music is a single current track, while
 * effects are separate voices addressed by the id playEffect returns. Sounds are looked up through
 * FileUtils, so the fixture points its app root at a temporary folder before it fetches the
 * engine. Both are shared instances and are reset around each test.
 */
#include "platform/engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/system/FileUtils.h"
#include "tests/platform/engine/system/LogCapture.h"
#include "tests/platform/engine/system/TempFolder.h"

using g2d::AudioEngine;
using g2d::FileUtils;
using g2d::PlayingEffect;

namespace {

class AudioEngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioEngine::reset();
        FileUtils::destroyInstance();
        FileUtils::getInstance()->setAppRoot(temp.path() + "app");
        // Names are found relative to the app root, so app/click.wav here is click.wav to the
        // engine. The files hold short plain text, so the tests rely on them being found, not
        // decoded.
        temp.write("app/ui_bgm.mp3", "music");
        temp.write("app/battle_bgm.mp3", "music");
        temp.write("app/click.wav", "fx");
        temp.write("app/hit.wav", "fx");
        audio = AudioEngine::getInstance();
    }
    void TearDown() override {
        AudioEngine::reset();
        FileUtils::destroyInstance();
    }

    TempFolder temp;
    AudioEngine* audio = nullptr;
};

// One row of the table: an action and the state expected after it. Rows run in order on one
// engine, so each starts from the state the row before left, and moving a row changes what the
// later ones test.
struct MusicStep {
    const char* what;
    std::function<void(AudioEngine*)> action;
    bool playing;
    bool paused;
    const char* current;
    float volume;
};

TEST_F(AudioEngineTest, BackgroundMusicFollowsItsStateMachine) {
    // Volumes outside 0 to 1 are clamped: 1.5 becomes 1 and -0.5 becomes 0. That 0 outlasts the
    // stop, since the volume belongs to the engine and not to the track. A missing track leaves
    // ui_bgm.mp3 playing.
    const MusicStep steps[] = {
        {"fresh", [](AudioEngine*) {}, false, false, "", 1.0f},
        {"pause with nothing playing", [](AudioEngine* a) { a->pauseBackgroundMusic(); }, false, false, "",
         1.0f},
        {"play", [](AudioEngine* a) { a->playBackgroundMusic("ui_bgm.mp3", true); }, true, false,
         "ui_bgm.mp3", 1.0f},
        {"pause", [](AudioEngine* a) { a->pauseBackgroundMusic(); }, false, true, "ui_bgm.mp3", 1.0f},
        {"volume above 1", [](AudioEngine* a) { a->setBackgroundMusicVolume(1.5f); }, false, true,
         "ui_bgm.mp3", 1.0f},
        {"resume", [](AudioEngine* a) { a->resumeBackgroundMusic(); }, true, false, "ui_bgm.mp3", 1.0f},
        {"missing track", [](AudioEngine* a) { a->playBackgroundMusic("none.mp3", true); }, true, false,
         "ui_bgm.mp3", 1.0f},
        {"switch track", [](AudioEngine* a) { a->playBackgroundMusic("battle_bgm.mp3", false); }, true, false,
         "battle_bgm.mp3", 1.0f},
        {"volume below 0", [](AudioEngine* a) { a->setBackgroundMusicVolume(-0.5f); }, true, false,
         "battle_bgm.mp3", 0.0f},
        {"stop", [](AudioEngine* a) { a->stopBackgroundMusic(); }, false, false, "", 0.0f},
        {"resume after stop", [](AudioEngine* a) { a->resumeBackgroundMusic(); }, false, false, "", 0.0f},
        {"volume half", [](AudioEngine* a) { a->setBackgroundMusicVolume(0.5f); }, false, false, "", 0.5f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.action(audio);
        EXPECT_EQ(audio->isBackgroundMusicPlaying(), step.playing);
        EXPECT_EQ(audio->isBackgroundMusicPaused(), step.paused);
        EXPECT_EQ(audio->getCurrentBackgroundMusic(), step.current);
        EXPECT_EQ(audio->getBackgroundMusicVolume(), step.volume);
    }
}

TEST_F(AudioEngineTest, StoppingMusicKeepsItsDataUnlessAskedToRelease) {
    audio->preloadBackgroundMusic("ui_bgm.mp3");
    EXPECT_TRUE(audio->isBackgroundMusicLoaded("ui_bgm.mp3"));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    audio->playBackgroundMusic("battle_bgm.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicLooping());
    audio->stopBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicLoaded("battle_bgm.mp3"));
    audio->playBackgroundMusic("battle_bgm.mp3");
    // The true argument drops the data of the track being stopped; ui_bgm.mp3, which was preloaded
    // and not played, must stay loaded.
    audio->stopBackgroundMusic(true);
    EXPECT_FALSE(audio->isBackgroundMusicLoaded("battle_bgm.mp3"));
    EXPECT_TRUE(audio->isBackgroundMusicLoaded("ui_bgm.mp3"));
}

TEST_F(AudioEngineTest, EffectsPlayPauseAndStopByVoice) {
    const unsigned int click = audio->playEffect("click.wav");
    const unsigned int hit = audio->playEffect("hit.wav", true);
    const unsigned int click2 = audio->playEffect("click.wav");
    EXPECT_NE(click, 0u);
    EXPECT_NE(click, hit);
    EXPECT_NE(click2, click);
    EXPECT_TRUE(audio->isEffectLoaded("click.wav"));

    audio->pauseEffect(hit);
    // Voices are listed in the order they started. After the file name come the looping flag and
    // the paused flag, so hit alone is paused here.
    EXPECT_EQ(audio->getPlayingEffects(), (std::vector<PlayingEffect>{{click, "click.wav", false, false},
                                                                      {hit, "hit.wav", true, true},
                                                                      {click2, "click.wav", false, false}}));
    audio->pauseAllEffects();
    // Resuming one voice after pausing them all must leave hit paused.
    audio->resumeEffect(click2);
    audio->stopEffect(click);
    audio->stopEffect(12345);  // an unknown voice is ignored
    EXPECT_EQ(audio->getPlayingEffects(), (std::vector<PlayingEffect>{{hit, "hit.wav", true, true},
                                                                      {click2, "click.wav", false, false}}));
    audio->resumeAllEffects();
    // Unloading a sound also ends its voices: click2 leaves the list, while hit stays and, after
    // resumeAllEffects, is no longer paused.
    audio->unloadEffect("click.wav");
    EXPECT_FALSE(audio->isEffectLoaded("click.wav"));
    EXPECT_EQ(audio->getPlayingEffects(), (std::vector<PlayingEffect>{{hit, "hit.wav", true, false}}));
    audio->stopAllEffects();
    EXPECT_TRUE(audio->getPlayingEffects().empty());

    audio->setEffectsVolume(0.0f);
    EXPECT_NE(audio->playEffect("click.wav"), 0u);  // a silent effect still plays
    EXPECT_EQ(audio->getEffectsVolume(), 0.0f);
}

TEST_F(AudioEngineTest, MissingSoundsAreLoggedAndNotPlayed) {
    // The capture has to exist before the calls whose messages it is to see.
    LogCapture log;
    EXPECT_EQ(audio->playEffect("gone.wav"), 0u);
    audio->preloadEffect("gone.wav");
    audio->playBackgroundMusic("gone.mp3", true);
    EXPECT_TRUE(log.contains("gone.wav"));
    EXPECT_TRUE(log.contains("gone.mp3"));
    EXPECT_TRUE(audio->getPlayingEffects().empty());
    EXPECT_FALSE(audio->isEffectLoaded("gone.wav"));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_EQ(audio->getCurrentBackgroundMusic(), "");
}

TEST_F(AudioEngineTest, OneShotVoicesMakeRoomButLoopsAreKept) {
    const unsigned int loop = audio->playEffect("hit.wav", true);
    const unsigned int firstShot = audio->playEffect("click.wav");
    // Two voices already play, so counting from 2 fills the engine to exactly kMaxVoices.
    for (size_t i = 2; i < AudioEngine::kMaxVoices; ++i) audio->playEffect("click.wav");
    ASSERT_EQ(audio->getPlayingEffects().size(), AudioEngine::kMaxVoices);

    // One more voice needs a slot: the oldest one-shot, firstShot, gives way although loop is
    // older, and the newcomer goes to the end of the list.
    const unsigned int newest = audio->playEffect("click.wav");
    const auto voices = audio->getPlayingEffects();
    EXPECT_EQ(voices.size(), AudioEngine::kMaxVoices);
    EXPECT_EQ(voices.front().id, loop);
    EXPECT_NE(voices[1].id, firstShot);
    EXPECT_EQ(voices.back().id, newest);
}

TEST_F(AudioEngineTest, EndStopsEverythingAndResetRestoresDefaults) {
    audio->playBackgroundMusic("ui_bgm.mp3", true);
    audio->playEffect("hit.wav", true);
    audio->setEffectsVolume(0.25f);
    audio->end();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_FALSE(audio->isBackgroundMusicLoaded("ui_bgm.mp3"));
    EXPECT_TRUE(audio->getPlayingEffects().empty());

    AudioEngine::reset();
    // The engine is fetched anew because audio was obtained before the reset; the volume is back
    // at 1 from the 0.25 set above.
    EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
}

}  // namespace
