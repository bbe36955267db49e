/*
 * Configures a particle system from a parsed property list. apply checks the particle count,
 * emitter type and blend factors, then finds the texture, and only then initialises the system and
 * passes the numbers to its setters. One NumberReader serves the whole run: a bad value yields a
 * fallback and is remembered, so the setters need no checks of their own and apply asks once for
 * the first bad key. Textures come from the shared cache, by file or from embedded data stored
 * there under a key.
 */
#include "platform/engine/particle/ParticleFile.h"

#include <cmath>
#include <functional>

#include "platform/engine/particle/EmbeddedImage.h"
#include "platform/engine/particle/ParticleSystem.h"
#include "platform/engine/system/FileUtils.h"
#include "platform/engine/texture/Image.h"
#include "platform/engine/texture/PlistValue.h"
#include "platform/engine/texture/TextureCache.h"

namespace g2d {

namespace {

// Reads numbers from the document, remembering the first key that is not a number.
class NumberReader {
  public:
    explicit NumberReader(const PlistValue& document) : document_(document) {}

    // A missing key is no error and gives the fallback. A value that is present but not numeric
    // gives the fallback as well, but its key is recorded for firstBadKey.
    float get(const char* key, float fallback = 0) {
        const PlistValue* value = document_.find(key);
        if (!value) return fallback;
        // NaN serves as the default here because no usable number equals it, so it marks a failed
        // conversion. A value that is itself NaN is refused in the same way.
        double number = value->asDouble(std::nan(""));
        if (std::isnan(number)) {
            if (bad_.empty()) bad_ = key;
            return fallback;
        }
        return static_cast<float>(number);
    }

    // The prefix is completed by channel: "startColor" reads startColorRed, startColorGreen,
    // startColorBlue and startColorAlpha. A missing channel, alpha included, is 0.
    Color4F color(const std::string& prefix) {
        return Color4F(get((prefix + "Red").c_str()), get((prefix + "Green").c_str()),
                       get((prefix + "Blue").c_str()), get((prefix + "Alpha").c_str()));
    }

    const std::string& firstBadKey() const { return bad_; }

  private:
    // Held by reference, so the document must outlive the reader.
    const PlistValue& document_;
    std::string bad_;
};

void setError(std::string* error, const std::string& why) {
    if (error) *error = why;
}

void applyCommon(NumberReader& n, ParticleSystem* s) {
    // A file without a duration emits without end; the other keys read here default to 0.
    s->setDuration(n.get("duration", ParticleSystem::kDurationInfinity));
    s->setLife(n.get("particleLifespan"));
    s->setLifeVar(n.get("particleLifespanVariance"));
    s->setAngle(n.get("angle"));
    s->setAngleVar(n.get("angleVariance"));
    s->setStartColor(n.color("startColor"));
    s->setStartColorVar(n.color("startColorVariance"));
    s->setEndColor(n.color("finishColor"));
    s->setEndColorVar(n.color("finishColorVariance"));
    s->setStartSize(n.get("startParticleSize"));
    s->setStartSizeVar(n.get("startParticleSizeVariance"));
    s->setEndSize(n.get("finishParticleSize"));
    s->setEndSizeVar(n.get("finishParticleSizeVariance"));
    s->setStartSpin(n.get("rotationStart"));
    s->setStartSpinVar(n.get("rotationStartVariance"));
    s->setEndSpin(n.get("rotationEnd"));
    s->setEndSpinVar(n.get("rotationEndVariance"));
    s->setPosition(n.get("sourcePositionx"), n.get("sourcePositiony"));
    s->setPosVar(Vec2(n.get("sourcePositionVariancex"), n.get("sourcePositionVariancey")));
}

void applyGravity(NumberReader& n, ParticleSystem* s) {
    s->setGravity(Vec2(n.get("gravityx"), n.get("gravityy")));
    s->setSpeed(n.get("speed"));
    s->setSpeedVar(n.get("speedVariance"));
    s->setRadialAccel(n.get("radialAcceleration"));
    s->setRadialAccelVar(n.get("radialAccelVariance"));
    s->setTangentialAccel(n.get("tangentialAcceleration"));
    s->setTangentialAccelVar(n.get("tangentialAccelVariance"));
}

void applyRadius(NumberReader& n, ParticleSystem* s) {
    // Particles start at the maximum radius and end at the minimum. With maxRadius 100, minRadius
    // 20, no variance and a life of 2 seconds, the radius changes by (20 - 100) / 2 = -40 per
    // second.
    s->setStartRadius(n.get("maxRadius"));
    s->setStartRadiusVar(n.get("maxRadiusVariance"));
    s->setEndRadius(n.get("minRadius"));
    s->setEndRadiusVar(n.get("minRadiusVariance"));
    s->setRotatePerSecond(n.get("rotatePerSecond"));
    s->setRotatePerSecondVar(n.get("rotatePerSecondVariance"));
}

// A missing key and an empty value both come back as an empty string, and callers treat them
// alike.
std::string text(const PlistValue& document, const char* key) {
    const PlistValue* value = document.find(key);
    return value ? value->asString() : std::string();
}

// The named file next to the particle file, then through the search path, then the embedded data.
Texture2D* loadTexture(const PlistValue& document, const std::string& folder, std::string* error) {
    std::string name = text(document, "textureFileName");
    std::string embedded = text(document, "textureImageData");
    if (!name.empty()) {
        for (const std::string& candidate : {folder + name, name}) {
            if (candidate.empty() || !FileUtils::getInstance()->isFileExist(candidate)) continue;
            // A file that exists but does not load is passed over, so the next candidate or the
            // embedded data still gets its turn.
            if (Texture2D* texture = TextureCache::getInstance()->addImage(candidate)) return texture;
        }
    }
    if (!embedded.empty()) {
        // A named picture is cached under its name. An unnamed one gets a key made from the hash
        // of its text, so systems carrying the same data share one texture.
        std::string key =
            name.empty() ? "particle-embedded:" + std::to_string(std::hash<std::string>()(embedded)) : name;
        // Looked up before decoding, which spares the base64 and decompression work when the
        // texture is already there.
        if (Texture2D* cached = TextureCache::getInstance()->textureForKey(key)) return cached;
        Image image;
        if (EmbeddedImage::decode(embedded, &image, error))
            return TextureCache::getInstance()->addImage(image, key);
        return nullptr;
    }
    // Reached only without embedded data; a failed decode has already set its own message.
    setError(error, "texture \"" + name + "\" cannot be loaded");
    return nullptr;
}

}  // namespace

// Accepts the numeric values of the OpenGL blend constants. For an unknown value factor is left
// unchanged.
bool ParticleFile::blendFactorFromGL(int value, BlendFactor* factor) {
    switch (value) {
        case 0:
            *factor = BlendFactor::Zero;
            return true;
        case 1:
            *factor = BlendFactor::One;
            return true;
        case 0x300:
            *factor = BlendFactor::SrcColor;
            return true;
        case 0x301:
            *factor = BlendFactor::OneMinusSrcColor;
            return true;
        case 0x302:
            *factor = BlendFactor::SrcAlpha;
            return true;
        case 0x303:
            *factor = BlendFactor::OneMinusSrcAlpha;
            return true;
        case 0x304:
            *factor = BlendFactor::DstAlpha;
            return true;
        case 0x305:
            *factor = BlendFactor::OneMinusDstAlpha;
            return true;
        case 0x306:
            *factor = BlendFactor::DstColor;
            return true;
        case 0x307:
            *factor = BlendFactor::OneMinusDstColor;
            return true;
        default:
            return false;
    }
}

bool ParticleFile::apply(const PlistValue& document, const std::string& folder, ParticleSystem* system,
                         std::string* error) {
    if (!document.isDict()) {
        setError(error, "the document is not a dictionary");
        return false;
    }
    NumberReader numbers(document);
    float count = numbers.get("maxParticles", 0);
    float emitterType = numbers.get("emitterType", 0);
    BlendFunc blend;
    // Missing keys give One and OneMinusSrcAlpha, the usual pair for premultiplied alpha.
    bool blendKnown =
        blendFactorFromGL(static_cast<int>(numbers.get("blendFuncSource", 1)), &blend.src) &&
        blendFactorFromGL(static_cast<int>(numbers.get("blendFuncDestination", 0x303)), &blend.dst);
    // A missing maxParticles reads as 0 and is refused here. The range also makes the later
    // conversion to unsigned int well defined; it drops fractions, so 2.5 becomes 2.
    if (!(count >= 1 && count <= ParticleSystem::kMaxTotalParticles))
        return setError(error, "bad maxParticles"), false;
    if (emitterType != 0 && emitterType != 1) return setError(error, "unknown emitterType"), false;
    if (!blendKnown) return setError(error, "unknown blend factor"), false;

    // A document that names no texture and embeds none is accepted and leaves this null. One that
    // asks for a texture must get it.
    Texture2D* texture = nullptr;
    if (!text(document, "textureFileName").empty() || !text(document, "textureImageData").empty()) {
        texture = loadTexture(document, folder, error);
        if (!texture) return false;
    }
    // Must come before the setters, because it resets the emitter mode, duration and blend to
    // their defaults.
    if (!system->initWithTotalParticles(static_cast<unsigned int>(count)))
        return setError(error, "init failed"), false;
    system->setEmitterMode(emitterType == 0 ? ParticleSystem::EmitterMode::Gravity
                                            : ParticleSystem::EmitterMode::Radius);
    applyCommon(numbers, system);
    // Both groups are read whichever mode is chosen, so a value that is not a number in the unused
    // group also rejects the document.
    applyGravity(numbers, system);
    applyRadius(numbers, system);
    if (!numbers.firstBadKey().empty())
        return setError(error, "\"" + numbers.firstBadKey() + "\" is not a number"), false;
    float life = system->getLife();
    // Emits just fast enough to keep the system full: 200 particles living 4 seconds need 50 per
    // second. The life variance is not counted. A life of 0 gives rate 0, and then emit adds
    // nothing.
    system->setEmissionRate(life > 0 ? static_cast<float>(system->getTotalParticles()) / life : 0);
    // setTexture may change the blend to suit the texture's alpha, so the file's own pair is set
    // after it.
    system->setTexture(texture);
    system->setBlendFunc(blend);
    return true;
}

}  // namespace g2d
