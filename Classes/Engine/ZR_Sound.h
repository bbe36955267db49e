#pragma once

#include <string>

namespace ZR_ENGINE {

// The game's one sound object over the engine's audio engine: one music track, switched on and off
// as a whole by the music option, and effects, which are silenced by their volume instead.
class ZR_Sound {
  public:
    static ZR_Sound* GetInstance();
    // Creates the object if needed and sets both volumes to 1.0.
    static void InitSound();
    // Drops the object: switch on, no track remembered (tests).
    static void resetInstance();

    // Remembers the track; plays it only while the music switch is on.
    void playBGM(const std::string& name, bool loop);
    // Forgets the track and stops it; its data stays loaded.
    void stopBGM();
    // The track last asked for, also while the switch is off; empty after stopBGM.
    const std::string& getCurrentBGM() const { return currentBGM_; }
    // On only allows music again (nothing restarts by itself); off stops the music first.
    void setOnOffBGM(bool on);
    bool isOnBGM() const { return musicOn_; }

    void playEffect(const std::string& name, bool loop);
    void stopAllEffect();
    void setVolumeEffect(float volume);
    void setVolumeBGM(float volume);

  private:
    ZR_Sound() = default;

    bool musicOn_ = true;
    std::string currentBGM_;
};

}  // namespace ZR_ENGINE
