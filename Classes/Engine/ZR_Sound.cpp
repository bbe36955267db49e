/*
 * Passes music and effect calls on to the engine's audio engine and keeps just two things of its
 * own, the music switch and the name of the track last asked for. Both live in one object, built
 * on first use.
 */
#include "Engine/ZR_Sound.h"

#include "platform/engine/audio/AudioEngine.h"

namespace ZR_ENGINE {

namespace {

ZR_Sound*& instanceSlot() {
    // Returned by reference, so GetInstance can fill the pointer and resetInstance can null it for
    // a fresh start.
    static ZR_Sound* sound = nullptr;
    return sound;
}

g2d::AudioEngine* audio() {
    return g2d::AudioEngine::getInstance();
}

}  // namespace

ZR_Sound* ZR_Sound::GetInstance() {
    ZR_Sound*& sound = instanceSlot();
    if (!sound) sound = new ZR_Sound();
    return sound;
}

void ZR_Sound::InitSound() {
    ZR_Sound* sound = GetInstance();
    sound->setVolumeEffect(1.0f);
    sound->setVolumeBGM(1.0f);
}

void ZR_Sound::resetInstance() {
    ZR_Sound*& sound = instanceSlot();
    delete sound;
    sound = nullptr;
}

void ZR_Sound::playBGM(const std::string& name, bool loop) {
    currentBGM_ = name;
    if (musicOn_) audio()->playBackgroundMusic(name, loop);
}

void ZR_Sound::stopBGM() {
    currentBGM_.clear();
    audio()->stopBackgroundMusic(false);
}

void ZR_Sound::setOnOffBGM(bool on) {
    // Stopping also forgets the track; a name passed to playBGM while the switch is off is still
    // remembered.
    if (!on) stopBGM();
    musicOn_ = on;
}

void ZR_Sound::playEffect(const std::string& name, bool loop) {
    audio()->playEffect(name, loop);
}

void ZR_Sound::stopAllEffect() {
    audio()->stopAllEffects();
}

void ZR_Sound::setVolumeEffect(float volume) {
    audio()->setEffectsVolume(volume);
}

void ZR_Sound::setVolumeBGM(float volume) {
    audio()->setBackgroundMusicVolume(volume);
}

}  // namespace ZR_ENGINE
