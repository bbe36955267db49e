#pragma once

#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/audio/PlayingEffect.h"

namespace g2d {

// Music and sound effects. This back end makes no sound but keeps the state a real one would: what
// is loaded, what plays, paused or looping, and the two volumes. A sound whose file cannot be found
// is logged and not played. With no way to know when a one-shot effect ends, at most kMaxVoices
// effects are kept; a new one takes the place of the oldest one-shot voice.
class AudioEngine {
  public:
    static constexpr size_t kMaxVoices = 32;

    static AudioEngine* getInstance();
    // Drops the instance: nothing loaded or playing, volumes back to 1.
    static void reset();

    // Background music.
    void preloadBackgroundMusic(const std::string& name);
    void playBackgroundMusic(const std::string& name, bool loop = false);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying();
    bool isBackgroundMusicPaused();
    bool isBackgroundMusicLooping();
    // The track playing or paused; empty when none.
    std::string getCurrentBackgroundMusic();
    bool isBackgroundMusicLoaded(const std::string& name);
    float getBackgroundMusicVolume();
    void setBackgroundMusicVolume(float volume);

    // Effects. playEffect returns the new voice's id (never 0), or 0 when nothing was played.
    void preloadEffect(const std::string& name);
    void unloadEffect(const std::string& name);
    bool isEffectLoaded(const std::string& name);
    unsigned int playEffect(const std::string& name, bool loop = false);
    void stopEffect(unsigned int id);
    void stopAllEffects();
    void pauseEffect(unsigned int id);
    void resumeEffect(unsigned int id);
    void pauseAllEffects();
    void resumeAllEffects();
    std::vector<PlayingEffect> getPlayingEffects();
    float getEffectsVolume();
    void setEffectsVolume(float volume);

    // Stops everything and releases all data (process end).
    void end();

  private:
    AudioEngine() = default;

    struct MusicState {
        std::string name;
        bool playing = false;
        bool paused = false;
        bool loop = false;
    };

    static bool soundFileExists(const std::string& name, const char* what);
    PlayingEffect* findVoice(unsigned int id);
    void makeRoomForVoice();
    unsigned int nextVoiceId();

    std::mutex mutex_;  // guards every member below
    MusicState music_;
    std::set<std::string> loadedMusic_;
    std::set<std::string> loadedEffects_;
    std::deque<PlayingEffect> voices_;
    unsigned int lastVoiceId_ = 0;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace g2d
