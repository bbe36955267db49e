/*
 * Keeps the bookkeeping for one music track and a bounded list of effect voices. One lock guards
 * the creation and removal of the shared instance, another guards its state. Play and preload
 * calls check that the file exists before taking the state lock, then record the name as loaded.
 * Voices are appended in the order they start, which is how the oldest is found, and callers refer
 * to them by id.
 */
#include "platform/engine/audio/AudioEngine.h"

#include <algorithm>
#include <memory>

#include "platform/engine/system/FileUtils.h"
#include "platform/engine/system/SystemLog.h"

namespace g2d {

namespace {

std::mutex instanceMutex;
std::unique_ptr<AudioEngine> instance;  // guarded by instanceMutex

float clampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;  // NaN too
    return std::min(volume, 1.0f);
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    if (!instance) instance.reset(new AudioEngine());
    return instance.get();
}

// Pointers obtained earlier from getInstance are invalid after this; the next call there builds a
// new engine.
void AudioEngine::reset() {
    std::lock_guard<std::mutex> lock(instanceMutex);
    instance.reset();
}

// Uses no member state, so callers run it before locking mutex_ and the file lookup and logging do
// not hold up other threads. An empty name counts as missing.
bool AudioEngine::soundFileExists(const std::string& name, const char* what) {
    if (!name.empty() && FileUtils::getInstance()->isFileExist(name)) return true;
    SystemLog::write(std::string("AudioEngine: missing ") + what + " file: " + name);
    return false;
}

void AudioEngine::preloadBackgroundMusic(const std::string& name) {
    if (!soundFileExists(name, "music")) return;
    std::lock_guard<std::mutex> lock(mutex_);
    loadedMusic_.insert(name);
}

// Replaces the current track and starts unpaused. If the file is missing, the track already
// playing carries on.
void AudioEngine::playBackgroundMusic(const std::string& name, bool loop) {
    if (!soundFileExists(name, "music")) return;
    std::lock_guard<std::mutex> lock(mutex_);
    loadedMusic_.insert(name);
    music_ = MusicState{name, true, false, loop};
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Must precede the state reset, which clears the name. Only the current track is unloaded;
    // other preloaded tracks stay.
    if (releaseData && !music_.name.empty()) loadedMusic_.erase(music_.name);
    music_ = MusicState{};
}

void AudioEngine::pauseBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Ignored when nothing plays, so paused is never set without playing.
    if (music_.playing) music_.paused = true;
}

void AudioEngine::resumeBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (music_.playing) music_.paused = false;
}

bool AudioEngine::isBackgroundMusicPlaying() {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_.playing && !music_.paused;
}

bool AudioEngine::isBackgroundMusicPaused() {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_.playing && music_.paused;
}

bool AudioEngine::isBackgroundMusicLooping() {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_.playing && music_.loop;
}

std::string AudioEngine::getCurrentBackgroundMusic() {
    std::lock_guard<std::mutex> lock(mutex_);
    return music_.name;
}

bool AudioEngine::isBackgroundMusicLoaded(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    return loadedMusic_.count(name) != 0;
}

float AudioEngine::getBackgroundMusicVolume() {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    musicVolume_ = clampVolume(volume);
}

void AudioEngine::preloadEffect(const std::string& name) {
    if (!soundFileExists(name, "effect")) return;
    std::lock_guard<std::mutex> lock(mutex_);
    loadedEffects_.insert(name);
}

void AudioEngine::unloadEffect(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    loadedEffects_.erase(name);
    // Voices using the unloaded data go too, looping and paused ones included.
    std::erase_if(voices_, [&](const PlayingEffect& voice) { return voice.name == name; });
}

bool AudioEngine::isEffectLoaded(const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    return loadedEffects_.count(name) != 0;
}

unsigned int AudioEngine::playEffect(const std::string& name, bool loop) {
    if (!soundFileExists(name, "effect")) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    loadedEffects_.insert(name);
    // Room is made before the new voice is added, so the new voice cannot be the one dropped.
    makeRoomForVoice();
    const unsigned int id = nextVoiceId();
    voices_.push_back(PlayingEffect{id, name, loop, false});
    return id;
}

// The caller must hold mutex_, which is not recursive. The search runs from the front, so it finds
// the oldest one-shot; if all 32 voices loop, the oldest loop is dropped instead. One removal is
// enough because voices are added one at a time.
void AudioEngine::makeRoomForVoice() {
    if (voices_.size() < kMaxVoices) return;
    auto oldestOneShot =
        std::find_if(voices_.begin(), voices_.end(), [](const PlayingEffect& voice) { return !voice.loop; });
    voices_.erase(oldestOneShot != voices_.end() ? oldestOneShot : voices_.begin());
}

unsigned int AudioEngine::nextVoiceId() {
    // Ids only repeat after wrapping, and never collide with a voice still held.
    do {
        ++lastVoiceId_;
    } while (lastVoiceId_ == 0 || findVoice(lastVoiceId_) != nullptr);
    return lastVoiceId_;
}

// The caller must hold mutex_ and use the pointer before voices_ changes, since adding or erasing
// may invalidate it.
PlayingEffect* AudioEngine::findVoice(unsigned int id) {
    for (auto& voice : voices_) {
        if (voice.id == id) return &voice;
    }
    return nullptr;
}

void AudioEngine::stopEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An id that is unknown or already dropped matches nothing, so stopping twice does no harm.
    std::erase_if(voices_, [id](const PlayingEffect& voice) { return voice.id == id; });
}

void AudioEngine::stopAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.clear();
}

void AudioEngine::pauseEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto* voice = findVoice(id)) voice->paused = true;
}

void AudioEngine::resumeEffect(unsigned int id) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto* voice = findVoice(id)) voice->paused = false;
}

void AudioEngine::pauseAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Affects only the voices held now; an effect played afterwards starts unpaused.
    for (auto& voice : voices_) voice.paused = true;
}

void AudioEngine::resumeAllEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& voice : voices_) voice.paused = false;
}

std::vector<PlayingEffect> AudioEngine::getPlayingEffects() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy, so the caller can read it without the lock, but it does not follow later
    // changes.
    return {voices_.begin(), voices_.end()};
}

float AudioEngine::getEffectsVolume() {
    std::lock_guard<std::mutex> lock(mutex_);
    return effectsVolume_;
}

void AudioEngine::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    effectsVolume_ = clampVolume(volume);
}

// Unlike reset, this keeps the instance, both volumes and the id counter, so new voices do not
// restart from id 1.
void AudioEngine::end() {
    std::lock_guard<std::mutex> lock(mutex_);
    music_ = MusicState{};
    voices_.clear();
    loadedMusic_.clear();
    loadedEffects_.clear();
}

}  // namespace g2d
