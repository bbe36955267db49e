/*
 * Emits, moves and retires particles, and keeps the texture and blend they are drawn with. A file
 * passes through initWithFile and initWithDictionary to ParticleFile::apply, which calls back into
 * initWithTotalParticles and the setters. While the node is entered, the scheduled update does the
 * work: emit adds particles, advanceParticle moves the living ones, and finishIfDone may remove
 * the node. Particles sit packed in particles_ in no fixed order. Each remembers the emitter's
 * place at birth, from which drawPositionOf works out where it belongs now.
 */
#include "platform/engine/particle/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/base/Log.h"
#include "platform/engine/particle/ParticleFile.h"
#include "platform/engine/sprite/SpriteFrame.h"
#include "platform/engine/texture/PropertyList.h"
#include "platform/engine/texture/Texture2D.h"

namespace g2d {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

float clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Keeps the slash so that a file name can be appended directly: "fx/fire.plist" gives "fx/". A
// bare file name gives an empty string.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& plist) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(plist)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem* ParticleSystem::createWithTotalParticles(unsigned int count) {
    auto* system = new ParticleSystem();
    if (!system->initWithTotalParticles(count)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

ParticleSystem::~ParticleSystem() {
    if (texture_) texture_->release();
}

bool ParticleSystem::initWithFile(const std::string& plist) {
    std::string error;
    std::optional<PlistValue> document = PropertyList::parseFile(plist, &error);
    if (!document) {
        log("ParticleSystem: rejected \"" + plist + "\": " + error);
        return false;
    }
    if (!initWithDictionary(*document, folderOf(plist))) {
        // initWithDictionary has already logged the reason; this line adds the path.
        log("ParticleSystem: rejected \"" + plist + "\"");
        return false;
    }
    return true;
}

bool ParticleSystem::initWithDictionary(const PlistValue& dictionary, const std::string& folder) {
    std::string error;
    if (!ParticleFile::apply(dictionary, folder, this, &error)) {
        log("ParticleSystem: " + error);
        return false;
    }
    return true;
}

bool ParticleSystem::initWithTotalParticles(unsigned int count) {
    if (!Node::init()) return false;
    setTotalParticles(count);
    active_ = true;
    blendFunc_ = BlendFunc::premultiplied();
    positionType_ = PositionType::Free;
    emitterMode_ = EmitterMode::Gravity;
    duration_ = kDurationInfinity;
    autoRemoveOnFinish_ = false;
    return true;
}

void ParticleSystem::setTotalParticles(unsigned int count) {
    totalParticles_ = std::min(count, kMaxTotalParticles);
    // Lowering the limit drops the surplus live particles at once. Reserving the full count up
    // front means that emitting never has to reallocate.
    if (particles_.size() > totalParticles_) particles_.resize(totalParticles_);
    particles_.reserve(totalParticles_);
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdateWithPriority(1);
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

void ParticleSystem::setTexture(Texture2D* texture) {
    textureRect_ = Rect();
    textureRectRotated_ = false;
    safeAssign(texture_, texture);
    // A straight-alpha texture with the default blend would draw dark fringes.
    if (texture_ && !texture_->hasPremultipliedAlpha() && blendFunc_ == BlendFunc::premultiplied())
        blendFunc_ = BlendFunc::normal();
}

void ParticleSystem::setDisplayFrame(SpriteFrame* frame) {
    setTexture(frame ? frame->getTexture() : nullptr);
    if (!frame || !texture_) return;
    // Must follow setTexture, which clears the rectangle and the rotation flag.
    textureRect_ = frame->getRect();
    textureRectRotated_ = frame->isRotated();
}

void ParticleSystem::setBlendAdditive(bool additive) {
    if (additive) {
        blendFunc_ = BlendFunc::additive();
    } else {
        blendFunc_ = (texture_ && !texture_->hasPremultipliedAlpha()) ? BlendFunc::normal()
                                                                      : BlendFunc::premultiplied();
    }
}

bool ParticleSystem::isBlendAdditive() const {
    return blendFunc_.src == BlendFactor::SrcAlpha && blendFunc_.dst == BlendFactor::One;
}

void ParticleSystem::stopSystem() {
    // Only emission ends here. Particles already alive play out in update, whereas resetSystem
    // discards them.
    active_ = false;
    elapsed_ = duration_;
    emitCounter_ = 0;
}

void ParticleSystem::resetSystem() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    particles_.clear();
}

// Gives the emitter's origin in the space that the position type is tied to: world for free, the
// parent's for relative, and zero for grouped. A particle's startPos is taken from here, so both
// values are comparable only while the position type stays the same.
Vec2 ParticleSystem::emitterPlace() const {
    if (positionType_ == PositionType::Free) return convertToWorldSpace(Vec2());
    if (positionType_ == PositionType::Relative) return position_;
    return Vec2();
}

// Subtracts the distance the emitter has moved since birth. Born at emitter x 100 with pos.x 5, a
// relative particle is drawn at 5 - (130 - 100) = -25 once the emitter is at 130, which is still
// 105 in the parent's space.
Vec2 ParticleSystem::drawPositionOf(const Particle& particle) const {
    if (positionType_ == PositionType::Grouped) return particle.pos;
    // Free and relative particles stay behind when the emitter (or its parent) moves on.
    return particle.pos - (emitterPlace() - particle.startPos);
}

Color4F ParticleSystem::varyColor(const Color4F& base, const Color4F& variance) {
    float r = clamp01(vary(base.r, variance.r));
    float g = clamp01(vary(base.g, variance.g));
    float b = clamp01(vary(base.b, variance.b));
    float a = clamp01(vary(base.a, variance.a));
    return Color4F(r, g, b, a);
}

void ParticleSystem::initParticle(Particle& p) {
    // Clears everything first, so the fields of the unused mode and any delta skipped below are 0.
    p = Particle();
    p.pos = Vec2(vary(sourcePosition_.x, posVar_.x), vary(sourcePosition_.y, posVar_.y));
    p.timeToLive = std::max(0.0f, vary(life_, lifeVar_));
    // A life of 0 would divide by zero, so 1 stands in; such a particle is removed in the same
    // update that emitted it.
    float lifeDivisor = p.timeToLive > 0 ? p.timeToLive : 1;
    Color4F start = varyColor(startColor_, startColorVar_);
    Color4F end = varyColor(endColor_, endColorVar_);
    p.color = start;
    // Deltas are rates per second: red going from 1 to 0 over a life of 4 seconds gives -0.25.
    p.deltaColor = Color4F((end.r - start.r) / lifeDivisor, (end.g - start.g) / lifeDivisor,
                           (end.b - start.b) / lifeDivisor, (end.a - start.a) / lifeDivisor);
    p.size = std::max(0.0f, vary(startSize_, startSizeVar_));
    // This value is a marker, not a size: it leaves deltaSize at 0, so the particle keeps its
    // starting size.
    if (endSize_ != kStartSizeEqualToEndSize)
        p.deltaSize = (std::max(0.0f, vary(endSize_, endSizeVar_)) - p.size) / lifeDivisor;
    p.rotation = vary(startSpin_, startSpinVar_);
    p.deltaRotation = (vary(endSpin_, endSpinVar_) - p.rotation) / lifeDivisor;
    p.startPos = emitterPlace();
    float direction = vary(angle_, angleVar_) * kDegreesToRadians;
    if (emitterMode_ == EmitterMode::Gravity) {
        float speed = vary(speed_, speedVar_);
        p.dir = Vec2(std::cos(direction), std::sin(direction)) * speed;
        p.radialAccel = vary(radialAccel_, radialAccelVar_);
        p.tangentialAccel = vary(tangentialAccel_, tangentialAccelVar_);
    } else {
        p.radius = vary(startRadius_, startRadiusVar_);
        if (endRadius_ != kStartRadiusEqualToEndRadius)
            p.deltaRadius = (vary(endRadius_, endRadiusVar_) - p.radius) / lifeDivisor;
        p.angle = direction;
        // Stored in radians, because advanceParticle adds it straight to the angle.
        p.degreesPerSecond = vary(rotatePerSecond_, rotatePerSecondVar_) * kDegreesToRadians;
    }
}

void ParticleSystem::addParticle() {
    if (isFull()) return;
    particles_.emplace_back();
    initParticle(particles_.back());
}

void ParticleSystem::advanceParticle(Particle& p, float dt) {
    if (emitterMode_ == EmitterMode::Gravity) {
        float length = p.pos.length();
        // At the exact origin there is no outward direction, so both radial and tangential pull
        // vanish and gravity alone acts.
        Vec2 radial = length > 0 ? p.pos / length : Vec2();
        // The outward direction turned by 90 degrees counter-clockwise: (1, 0) becomes (0, 1).
        Vec2 tangential(-radial.y, radial.x);
        Vec2 acceleration = radial * p.radialAccel + tangential * p.tangentialAccel + gravity_;
        // Velocity changes before position, so the new speed already counts in this step. From
        // rest, gravity -100 and dt 0.1 give a speed of -10 and a move of -1.
        p.dir += acceleration * dt;
        p.pos += p.dir * dt;
    } else {
        p.angle += p.degreesPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        // The position is rebuilt from angle and radius, replacing the one drawn in initParticle.
        // The minus signs put angle 0 on the left: radius 10 gives (-10, 0).
        p.pos = Vec2(-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

void ParticleSystem::emit(float dt) {
    if (!active_ || emissionRate_ <= 0) return;
    float interval = 1.0f / emissionRate_;
    // Time spent full is not saved up, so freed places are not filled by a sudden burst.
    if (!isFull()) emitCounter_ += dt;
    // The remainder carries over to the next frame. At 10 per second, a dt of 0.25 emits two
    // particles and leaves 0.05.
    while (!isFull() && emitCounter_ > interval) {
        addParticle();
        emitCounter_ -= interval;
    }
    elapsed_ += dt;
    if (duration_ != kDurationInfinity && duration_ < elapsed_) stopSystem();
}

void ParticleSystem::update(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0)) return;
    // Runs before the loop, so new particles age and move by the whole dt in their first update.
    emit(dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.timeToLive -= dt;
        if (p.timeToLive > 0) {
            advanceParticle(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, which avoids shifting the rest. The index stays put
            // because the one moved in has not been processed yet.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    // Has to be the last step, since it may destroy this object.
    finishIfDone();
}

void ParticleSystem::finishIfDone() {
    // Waits until emission has stopped and the last particle is gone, so a finished effect fades
    // out in full before it is removed.
    if (active_ || !particles_.empty() || !autoRemoveOnFinish_) return;
    unscheduleUpdate();
    // May release the last reference: nothing may touch this object afterwards.
    if (parent_) parent_->removeChild(this, true);
}

}  // namespace g2d
