/*
 * Holds the live particles of one emitter together with the settings that shape them, and hands
 * both to the drawing side. ParticleSystemQuad's factories show the expected start: construct,
 * call one init method, then autorelease. The setters written out here only store their value, so
 * they can be called in any order. Random spread comes from one generator, random_, shared by all
 * calls of vary. drawParticles reads the list, the texture and its rectangle, the blend function
 * and drawPositionOf, and changes none of them.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/engine/particle/Particle.h"
#include "platform/engine/particle/ParticleRandom.h"
#include "platform/engine/scene/Node.h"

namespace g2d {

// Declared only, because this header uses them by pointer or reference; a source file that looks
// inside one must include its header, as EffectDrawers.cpp does for Texture2D.
class PlistValue;
class SpriteFrame;
class Texture2D;

// A particle emitter, simulated on the scheduler while it is on the running scene. Configured from
// a particle property list or by its setters; the renderer draws getParticles() as textured quads
// at drawPositionOf(particle).
class ParticleSystem : public Node {
  public:
    // The numbers are written out, so reordering the names keeps their values; PositionType below
    // takes its values from the order of its names.
    enum class EmitterMode { Gravity = 0, Radius = 1 };
    // Free: particles stay where they were born in the world; Relative: they follow the parent;
    // Grouped: they move with the emitter.
    enum class PositionType { Free, Relative, Grouped };

    // This and the two constants below are all -1 stored in ordinary float settings. The setters
    // do not tell them apart from a measured value, so code that reads the setting has to compare
    // first.
    static constexpr float kDurationInfinity = -1;
    static constexpr float kStartSizeEqualToEndSize = -1;
    static constexpr float kStartRadiusEqualToEndRadius = -1;
    static constexpr unsigned int kMaxTotalParticles = 10000;

    // Null (with a log line) when the file is missing or malformed.
    static ParticleSystem* create(const std::string& plist);
    // Being static, it is not overridden but hidden: ParticleSystemQuad declares factories of the
    // same names that build and return its own type.
    static ParticleSystem* createWithTotalParticles(unsigned int count);
    // False means the object did not become usable. The caller still owns it then and must dispose
    // of it, as ParticleSystemQuad::create does with delete.
    bool initWithFile(const std::string& plist);
    // folder is where a texture named by the document is looked for first.
    bool initWithDictionary(const PlistValue& dictionary, const std::string& folder);
    // Virtual, so a subclass with buffers sized by the count can extend it, and a call through a
    // base pointer still reaches the subclass.
    virtual bool initWithTotalParticles(unsigned int count);
    ~ParticleSystem() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void stopSystem();
    void resetSystem();
    bool isActive() const { return active_; }
    // Uses >= and not ==, so a list longer than the limit also counts as full. With the initial
    // limit of 0 an empty system is already full.
    bool isFull() const { return particles_.size() >= totalParticles_; }
    unsigned int getParticleCount() const { return static_cast<unsigned int>(particles_.size()); }
    // A reference to the live list, not a copy. References and iterators into it stop being valid
    // when the vector grows, so do not keep them across an update.
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Where to draw a particle, in the system's own space.
    Vec2 drawPositionOf(const Particle& particle) const;

    // Restarts the generator behind vary. The same seed repeats a run only if the same draws
    // follow in the same order.
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    // --- configuration ----------------------------------------------------------
    void setTotalParticles(unsigned int count);
    unsigned int getTotalParticles() const { return totalParticles_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // Switches the mode alone. Gravity and radius settings live in separate fields and both sets
    // are kept, so switching back finds the earlier values.
    void setEmitterMode(EmitterMode mode) { emitterMode_ = mode; }
    EmitterMode getEmitterMode() const { return emitterMode_; }
    void setPositionType(PositionType type) { positionType_ = type; }
    PositionType getPositionType() const { return positionType_; }
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    // Independent of the life and the particle limit: setLife does not recompute the rate, so a
    // caller that changes one and wants the other to match must set both.
    void setEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    float getEmissionRate() const { return emissionRate_; }

    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    void setLifeVar(float seconds) { lifeVar_ = seconds; }
    float getLifeVar() const { return lifeVar_; }
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    void setAngleVar(float degrees) { angleVar_ = degrees; }
    float getAngleVar() const { return angleVar_; }
    void setSourcePosition(const Vec2& position) { sourcePosition_ = position; }
    const Vec2& getSourcePosition() const { return sourcePosition_; }
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getPosVar() const { return posVar_; }

    // Sizes are stored unchecked. In drawParticles a particle whose current size is zero, negative
    // or not a number is skipped.
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setStartSizeVar(float size) { startSizeVar_ = size; }
    float getStartSizeVar() const { return startSizeVar_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    void setEndSizeVar(float size) { endSizeVar_ = size; }
    float getEndSizeVar() const { return endSizeVar_; }
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpin() const { return startSpin_; }
    void setStartSpinVar(float degrees) { startSpinVar_ = degrees; }
    float getStartSpinVar() const { return startSpinVar_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    void setEndSpinVar(float degrees) { endSpinVar_ = degrees; }
    float getEndSpinVar() const { return endSpinVar_; }
    // Channels are not clamped here. drawParticles limits each particle's colour to 0 to 1 when it
    // draws, so values outside that range may be stored.
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setStartColorVar(const Color4F& color) { startColorVar_ = color; }
    const Color4F& getStartColorVar() const { return startColorVar_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    void setEndColorVar(const Color4F& color) { endColorVar_ = color; }
    const Color4F& getEndColorVar() const { return endColorVar_; }

    // gravity mode
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    void setSpeedVar(float speed) { speedVar_ = speed; }
    float getSpeedVar() const { return speedVar_; }
    void setRadialAccel(float accel) { radialAccel_ = accel; }
    float getRadialAccel() const { return radialAccel_; }
    void setRadialAccelVar(float accel) { radialAccelVar_ = accel; }
    float getRadialAccelVar() const { return radialAccelVar_; }
    void setTangentialAccel(float accel) { tangentialAccel_ = accel; }
    float getTangentialAccel() const { return tangentialAccel_; }
    void setTangentialAccelVar(float accel) { tangentialAccelVar_ = accel; }
    float getTangentialAccelVar() const { return tangentialAccelVar_; }

    // radius mode
    void setStartRadius(float radius) { startRadius_ = radius; }
    float getStartRadius() const { return startRadius_; }
    void setStartRadiusVar(float radius) { startRadiusVar_ = radius; }
    float getStartRadiusVar() const { return startRadiusVar_; }
    void setEndRadius(float radius) { endRadius_ = radius; }
    float getEndRadius() const { return endRadius_; }
    void setEndRadiusVar(float radius) { endRadiusVar_ = radius; }
    float getEndRadiusVar() const { return endRadiusVar_; }
    void setRotatePerSecond(float degrees) { rotatePerSecond_ = degrees; }
    float getRotatePerSecond() const { return rotatePerSecond_; }
    void setRotatePerSecondVar(float degrees) { rotatePerSecondVar_ = degrees; }
    float getRotatePerSecondVar() const { return rotatePerSecondVar_; }

    // The whole texture is each particle's picture.
    void setTexture(Texture2D* texture);
    // One picture of an atlas is each particle's picture: the frame's texture, cut to its rectangle.
    void setDisplayFrame(SpriteFrame* frame);
    Texture2D* getTexture() const { return texture_; }
    // The picture's rectangle on the texture, in points; empty for the whole texture.
    const Rect& getTextureRect() const { return textureRect_; }
    // Matters only with a non-empty texture rectangle; drawParticles ignores it when the whole
    // texture is the picture.
    bool isTextureRectRotated() const { return textureRectRotated_; }
    // For particles without a texture this also decides the colour form: with a source factor of
    // One, drawParticles multiplies the colour by its alpha first.
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }
    void setBlendAdditive(bool additive);
    bool isBlendAdditive() const;

  protected:
    // Protected, so outside code has to go through a factory, while subclasses can still construct
    // their base.
    ParticleSystem() = default;
    void addParticle();
    void initParticle(Particle& particle);
    void advanceParticle(Particle& particle, float dt);
    void emit(float dt);
    void finishIfDone();
    Vec2 emitterPlace() const;
    // The result is not clamped: base 1 and variance 2 with a random factor of -1 give -1. A
    // random number is drawn even when the variance is 0, so adding, removing or reordering calls
    // changes every later value for a given seed.
    float vary(float base, float variance) { return base + variance * random_.minusOneToOne(); }
    Color4F varyColor(const Color4F& base, const Color4F& variance);

    std::vector<Particle> particles_;
    ParticleRandom random_;
    bool active_ = true;
    float emitCounter_ = 0;
    float elapsed_ = 0;

    // Zero until a limit is set, which makes isFull() true from the start.
    unsigned int totalParticles_ = 0;
    float duration_ = kDurationInfinity;
    EmitterMode emitterMode_ = EmitterMode::Gravity;
    PositionType positionType_ = PositionType::Free;
    bool autoRemoveOnFinish_ = false;
    float emissionRate_ = 0;
    float life_ = 0, lifeVar_ = 0;
    float angle_ = 0, angleVar_ = 0;
    Vec2 sourcePosition_, posVar_;
    float startSize_ = 0, startSizeVar_ = 0, endSize_ = 0, endSizeVar_ = 0;
    float startSpin_ = 0, startSpinVar_ = 0, endSpin_ = 0, endSpinVar_ = 0;
    // The variances are spelled out as zero in all four channels, whereas the two base colours
    // take whatever Color4F's default constructor gives.
    Color4F startColor_, startColorVar_{0, 0, 0, 0}, endColor_, endColorVar_{0, 0, 0, 0};
    Vec2 gravity_;
    float speed_ = 0, speedVar_ = 0;
    float radialAccel_ = 0, radialAccelVar_ = 0, tangentialAccel_ = 0, tangentialAccelVar_ = 0;
    float startRadius_ = 0, startRadiusVar_ = 0, endRadius_ = 0, endRadiusVar_ = 0;
    float rotatePerSecond_ = 0, rotatePerSecondVar_ = 0;
    // Null means no picture: drawParticles then fills each quad with the particle's plain colour.
    Texture2D* texture_ = nullptr;
    Rect textureRect_;
    bool textureRectRotated_ = false;
    BlendFunc blendFunc_ = BlendFunc::premultiplied();
};

}  // namespace g2d
