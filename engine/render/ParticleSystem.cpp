/*
 * Turns a particle property list into a Config, then simulates and draws the particles it
 * describes. initWithFile fills the Impl that everything else works on: update ages the live
 * particles and then emits new ones from a running credit, and draw builds a quad for each visible
 * particle and hands them over in a single call. emitOne settles a particle's start values and
 * rates of change at birth, so ageing needs no further random draws. A file that cannot be read or
 * parsed still gives a valid node, but with loaded false it never becomes active.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/Quad.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PropertyList.h"

namespace engine {

namespace {

constexpr const char* kTag = "ParticleSystem";
constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadiansPerDegree = kPi / 180.f;
// These are compared with the numbers in the file, so they must equal GL's own enum values.
constexpr uint32_t kGLSrcAlpha = 0x0302;
constexpr uint32_t kGLOneMinusSrcAlpha = 0x0303;
// finishParticleSize of -1: the particle keeps its start size.
constexpr float kSameSizeAsStart = -1.f;

// What a particle file asks for, read once.
struct Config {
    ParticleSystem::Mode mode = ParticleSystem::Mode::Gravity;
    int maxParticles = 0;
    float duration = 0.f;
    float life = 0.f, lifeVar = 0.f;
    float angle = 0.f, angleVar = 0.f;
    Vec2 sourceVar;
    float startSize = 0.f, startSizeVar = 0.f;
    float finishSize = 0.f, finishSizeVar = 0.f;
    Color4F startColor, startColorVar, finishColor, finishColorVar;
    float spinStart = 0.f, spinStartVar = 0.f, spinEnd = 0.f, spinEndVar = 0.f;
    // Gravity mode.
    float speed = 0.f, speedVar = 0.f;
    Vec2 gravity;
    float radialAccel = 0.f, radialAccelVar = 0.f;
    float tangentialAccel = 0.f, tangentialAccelVar = 0.f;
    // Radius mode.
    float startRadius = 0.f, startRadiusVar = 0.f;
    float endRadius = 0.f, endRadiusVar = 0.f;
    float turnRate = 0.f, turnRateVar = 0.f;  // degrees per second

    // Already converted for premultiplied colours by readConfig. Impl::blend starts as a copy of
    // it and is the one drawn with.
    BlendFunc blend;
};

float number(const Value& dict, const char* key, float fallback = 0.f) {
    const Value* v = dict.find(key);
    return v ? v->floatValue(fallback) : fallback;
}

// The first of two spellings that the file has.
float number(const Value& dict, const char* key, const char* otherKey) {
    // The first spelling wins when both are present; with neither, the result is 0.
    return dict.contains(key) ? number(dict, key) : number(dict, otherKey);
}

// "startColor" + "Red", ..., or "startColorVariance" + "Red", ...
Color4F color(const Value& dict, const std::string& prefix) {
    auto channel = [&](const char* name) { return number(dict, (prefix + name).c_str()); };
    return Color4F(channel("Red"), channel("Green"), channel("Blue"), channel("Alpha"));
}

Config readConfig(const Value& d) {
    Config c;
    // Any value other than 1, a missing key included, selects gravity mode.
    c.mode = d.get("emitterType").intValue() == 1 ? ParticleSystem::Mode::Radius : ParticleSystem::Mode::Gravity;
    // A negative count becomes 0 here, which the later casts to size_t rely on: a negative number
    // would turn into a huge capacity.
    c.maxParticles = std::max(0, d.get("maxParticles").intValue());
    c.duration = number(d, "duration");
    c.life = number(d, "particleLifespan");
    c.lifeVar = number(d, "particleLifespanVariance");
    c.angle = number(d, "angle");
    c.angleVar = number(d, "angleVariance");
    c.sourceVar = Vec2(number(d, "sourcePositionVariancex"), number(d, "sourcePositionVariancey"));
    c.startSize = number(d, "startParticleSize");
    c.startSizeVar = number(d, "startParticleSizeVariance");
    c.finishSize = number(d, "finishParticleSize");
    c.finishSizeVar = number(d, "finishParticleSizeVariance");
    c.startColor = color(d, "startColor");
    c.startColorVar = color(d, "startColorVariance");
    c.finishColor = color(d, "finishColor");
    c.finishColorVar = color(d, "finishColorVariance");
    c.spinStart = number(d, "rotationStart");
    c.spinStartVar = number(d, "rotationStartVariance");
    c.spinEnd = number(d, "rotationEnd");
    c.spinEndVar = number(d, "rotationEndVariance");
    c.speed = number(d, "speed");
    c.speedVar = number(d, "speedVariance");
    c.gravity = Vec2(number(d, "gravityx"), number(d, "gravityy"));
    c.radialAccel = number(d, "radialAcceleration");
    c.radialAccelVar = number(d, "radialAccelVariance", "radialAccelerationVariance");
    c.tangentialAccel = number(d, "tangentialAcceleration");
    c.tangentialAccelVar = number(d, "tangentialAccelVariance", "tangentialAccelerationVariance");
    c.startRadius = number(d, "maxRadius");
    c.startRadiusVar = number(d, "maxRadiusVariance");
    c.endRadius = number(d, "minRadius");
    c.endRadiusVar = number(d, "minRadiusVariance");
    c.turnRate = number(d, "rotatePerSecond");
    c.turnRateVar = number(d, "rotatePerSecondVariance");

    const Value* src = d.find("blendFuncSource");
    const Value* dst = d.find("blendFuncDestination");
    // Each half falls back on its own, so a file that gives only a source factor keeps the default
    // destination factor.
    BlendFunc blend;
    if (src) blend.src = static_cast<uint32_t>(src->intValue(static_cast<int>(blend.src)));
    if (dst) blend.dst = static_cast<uint32_t>(dst->intValue(static_cast<int>(blend.dst)));
    // Textures and vertex colours are premultiplied: straight "over" becomes premultiplied "over".
    if (blend == BlendFunc(kGLSrcAlpha, kGLOneMinusSrcAlpha)) blend = BlendFunc::premultipliedAlpha();
    c.blend = blend;
    return c;
}

// Takes the sizes within +-kMaxParticleSize (a size that is no number reads as 0); whether any
// was beyond. The finish size that keeps the start size stays as it is.
bool boundSizes(Config& c) {
    const float most = ParticleSystem::kMaxParticleSize;
    bool bounded = false;
    // The test is written as "inside the range, go on", so a NaN, which fails both comparisons,
    // falls through to be replaced. A size of 500 becomes 128 and -500 becomes -128, while the
    // special finish size of -1 lies within the range and passes unchanged.
    for (float* size : {&c.startSize, &c.startSizeVar, &c.finishSize, &c.finishSizeVar}) {
        if (*size >= -most && *size <= most) continue;
        *size = std::isnan(*size) ? 0.f : std::min(most, std::max(-most, *size));
        bounded = true;
    }
    return bounded;
}

// A size as a particle is drawn: from nothing to the largest taken.
float drawSize(float size) { return std::min(ParticleSystem::kMaxParticleSize, std::max(0.f, size)); }

// A random factor in [-1, 1) from one 32-bit draw.
float randomMinus1To1() { return static_cast<float>(random32() / 2147483648.0 - 1.0); }

// The constant comes first in std::max on purpose of the result: a NaN compares false, so 0 is
// returned.
float clamp01(float v) { return std::min(1.f, std::max(0.f, v)); }

Color4F drawColor(const Color4F& base, const Color4F& variance) {
    // Four separate declarators fix the order of the draws as red, green, blue, alpha. Calls
    // placed among the constructor's arguments could be evaluated in another order and change the
    // colours that a given random sequence yields.
    const float r = randomMinus1To1(), g = randomMinus1To1(), b = randomMinus1To1(), a = randomMinus1To1();
    return Color4F(clamp01(base.r + variance.r * r), clamp01(base.g + variance.g * g), clamp01(base.b + variance.b * b),
                   clamp01(base.a + variance.a * a));
}

// Files that have been reported for naming no usable picture, so each is reported once.
std::set<std::string>& reportedFiles() {
    // Shared by all systems in the process, so a second system made from the same file stays
    // silent.
    static std::set<std::string> files;
    return files;
}

}  // namespace

struct ParticleSystem::Impl {
    Config config;
    // True only after a file has been parsed into config; rate and resetSystem both depend on it.
    bool loaded = false;
    std::vector<Particle> particles;
    std::vector<Quad> quads;  // kept between frames to spare the allocation
    RefPtr<Texture2D> texture;
    BlendFunc blend;
    // Added to particle positions at draw time rather than at birth, so changing it shifts the
    // live particles too.
    Vec2 source;
    bool active = false;
    bool autoRemove = false;
    double elapsed = 0.0;     // seconds of emission time used
    double emitCredit = 0.0;  // particles owed but not yet born

    // Uses the mean life span without its variance: 100 particles living 2 seconds give 50 a
    // second. The guard also prevents a division by zero.
    float rate() const {
        if (!loaded || config.life <= 0.f) return 0.f;
        return static_cast<float>(config.maxParticles) / config.life;
    }

    void emitOne();
    void emit(float dt);
    void age(float dt);
};

// Makes one particle from the config, or none when its life span comes out at zero or below. All
// random draws come before that exit, so a particle that is not born uses up as many as one that
// is.
void ParticleSystem::Impl::emitOne() {
    const Config& c = config;
    Particle p;
    // The draws happen in the documented order whatever the file asks for, so a scripted run
    // stays in step with every particle file.
    const float life = c.life + c.lifeVar * randomMinus1To1();
    const float sx = randomMinus1To1();
    const float sy = randomMinus1To1();
    p.position = Vec2(c.sourceVar.x * sx, c.sourceVar.y * sy);
    const Color4F start = drawColor(c.startColor, c.startColorVar);
    const Color4F end = drawColor(c.finishColor, c.finishColorVar);
    const float startSize = drawSize(c.startSize + c.startSizeVar * randomMinus1To1());
    // Drawn even when the finish size is the keep-start marker and the value goes unused, so the
    // number of draws stays the same.
    const float endSizeDraw = randomMinus1To1();
    const float endSize =
        c.finishSize == kSameSizeAsStart ? startSize : drawSize(c.finishSize + c.finishSizeVar * endSizeDraw);
    const float spinStart = c.spinStart + c.spinStartVar * randomMinus1To1();
    const float spinEnd = c.spinEnd + c.spinEndVar * randomMinus1To1();
    const float angle = (c.angle + c.angleVar * randomMinus1To1()) * kRadiansPerDegree;
    // Their meaning depends on the mode: speed, radial and tangential acceleration for gravity, or
    // start radius, end radius and turn rate for radius.
    const float m1 = randomMinus1To1(), m2 = randomMinus1To1(), m3 = randomMinus1To1();
    if (life <= 0.f) return;

    p.timeToLive = life;
    p.color = start;
    // Rates are the whole change divided by the life span, which is positive from here on. Red
    // going from 1 to 0 over 2 seconds changes by -0.5 a second.
    p.colorDelta =
        Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life, (end.a - start.a) / life);
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;
    p.rotation = spinStart;
    p.rotationDelta = (spinEnd - spinStart) / life;
    if (c.mode == Mode::Gravity) {
        const float speed = c.speed + c.speedVar * m1;
        p.velocity = Vec2(std::cos(angle) * speed, std::sin(angle) * speed);
        p.radialAccel = c.radialAccel + c.radialAccelVar * m2;
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVar * m3;
    } else {
        const float startRadius = c.startRadius + c.startRadiusVar * m1;
        const float endRadius = c.endRadius + c.endRadiusVar * m2;
        p.angle = angle;
        p.angleDelta = (c.turnRate + c.turnRateVar * m3) * kRadiansPerDegree;
        p.radius = startRadius;
        p.radiusDelta = (endRadius - startRadius) / life;
        // Replaces the position scattered by the source variance, since in this mode angle and
        // radius alone decide where a particle is.
        p.position = Vec2(std::cos(angle) * startRadius, std::sin(angle) * startRadius);
    }
    particles.push_back(p);
}

// Converts time into births. At 50 a second, a step of 1/60 s adds about 0.83 credit: the first
// step emits nothing, the second reaches about 1.67, emits one and carries 0.67 over.
void ParticleSystem::Impl::emit(float dt) {
    if (!active) return;
    // Only the part of this step that lies within the duration emits.
    double emitting = dt;
    // With a duration of 1 s and 0.75 s used, a step of 0.5 s emits for only 0.25 s. A negative
    // duration skips this cut and the switch-off below, so emission has no end.
    if (config.duration >= 0.f) emitting = std::min<double>(dt, std::max(0.0, config.duration - elapsed));
    elapsed += dt;
    const std::size_t capacity = static_cast<std::size_t>(config.maxParticles);
    // A system that starts the step full earns no credit for it.
    if (particles.size() < capacity) {
        emitCredit += emitting * rate();
        // The slack keeps float steps (1/60 s is not exact) from owing a particle for one frame.
        while (emitCredit >= 1.0 - 1e-6 && particles.size() < capacity) {
            // The credit is spent whether or not emitOne adds a particle, so the loop ends even
            // when no drawn life span is positive.
            emitOne();
            emitCredit -= 1.0;
        }
    }
    // A full system does not save up births for later.
    if (particles.size() >= capacity) emitCredit = std::min(emitCredit, 1.0);
    // The slack lets a birth happen at slightly under 1 credit, which leaves a tiny negative
    // remainder; this clears it.
    emitCredit = std::max(emitCredit, 0.0);
    if (config.duration >= 0.f && elapsed >= config.duration) active = false;
}

// Advances the live particles by dt and drops the expired ones. Their order changes on removal, so
// an index into particles does not identify a particle from one step to the next.
void ParticleSystem::Impl::age(float dt) {
    const Config& c = config;
    std::size_t i = 0;
    while (i < particles.size()) {
        Particle& p = particles[i];
        p.timeToLive -= dt;
        // The index stays put after a removal: the particle moved into the hole came from the tail
        // and has not been aged in this step. When the expired one is itself last, it is copied
        // onto itself and popped.
        if (p.timeToLive <= 0.f) {
            // Order among particles does not matter; fill the hole with the last one.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        if (c.mode == Mode::Gravity) {
            const float distance = p.position.length();
            // A particle exactly at the source has no outward direction; the zero vector avoids
            // dividing by zero and leaves gravity as its only pull.
            Vec2 radial = distance > 0.f ? p.position / distance : Vec2();
            // The radial direction turned a quarter anticlockwise: (1, 0) becomes (0, 1).
            Vec2 tangential(-radial.y, radial.x);
            Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + c.gravity;
            // Velocity is updated before position, so the new velocity already counts in this
            // step's movement.
            p.velocity += accel * dt;
            p.position += p.velocity * dt;
        } else {
            p.angle += p.angleDelta * dt;
            p.radius += p.radiusDelta * dt;
            // The position is recomputed from angle and radius, not accumulated, so it stays on
            // the path those two describe.
            p.position = Vec2(std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius);
        }
        p.color.r += p.colorDelta.r * dt;
        p.color.g += p.colorDelta.g * dt;
        p.color.b += p.colorDelta.b * dt;
        p.color.a += p.colorDelta.a * dt;
        // The last step may overshoot a shrinking size, so it is held at 0. Colours are not held
        // here; draw clamps the alpha it reads.
        p.size = std::max(0.f, p.size + p.sizeDelta * dt);
        p.rotation += p.rotationDelta * dt;
        ++i;
    }
}

ParticleSystem::ParticleSystem() : impl_(new Impl()) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
ParticleSystem::~ParticleSystem() = default;

// Returns null only when the base node's init fails; a missing or broken file still yields a node,
// since initWithFile reports success for it.
ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* system = new ParticleSystem();
    if (!system->initWithFile(file)) {
        system->release();
        return nullptr;
    }
    return autoreleased(system);
}

bool ParticleSystem::initWithFile(const std::string& file) {
    if (!Node::init()) return false;
    Impl& s = *impl_;
    // Starts from a blank state, so loading again also discards live particles, the texture, the
    // source position, the auto-remove flag and a blend set from code.
    s = Impl();

    std::string bytes;
    if (!FileUtils::getInstance().getContents(file, bytes)) {
        ENGINE_LOGE(kTag, "cannot find or read particle file %s; it emits nothing", file.c_str());
        return true;
    }
    std::string why;
    Value root = PropertyList::parse(bytes, &why);
    if (!root.isDictionary()) {
        // Covers input for which the parser gave no reason but whose root is something other than
        // a dictionary.
        if (why.empty()) why = "not a dictionary";
        ENGINE_LOGE(kTag, "particle file %s is broken (%s); it emits nothing", file.c_str(), why.c_str());
        return true;
    }
    s.config = readConfig(root);
    // Lowered before anything reads the rate, which follows the new count: 20000 particles living
    // 2 seconds become 10000, emitted at 5000 a second.
    if (s.config.maxParticles > kMaxParticles) {
        ENGINE_LOGW(kTag, "particle file %s asks for %d particles; taking at most %d", file.c_str(),
                    s.config.maxParticles, kMaxParticles);
        s.config.maxParticles = kMaxParticles;
    }
    if (boundSizes(s.config))
        ENGINE_LOGW(kTag, "particle file %s asks for particle sizes beyond %g; taking them within that", file.c_str(),
                    static_cast<double>(kMaxParticleSize));
    s.blend = s.config.blend;
    s.loaded = true;
    s.active = true;
    // Room is reserved for at most 4096 particles; a larger system grows its vector as particles
    // are born.
    s.particles.reserve(static_cast<std::size_t>(std::min(s.config.maxParticles, 4096)));

    const std::string picture = root.get("textureFileName").stringValue();
    if (!picture.empty()) {
        s.texture = TextureCache::getInstance().addImage(FileUtils::getInstance().pathBeside(picture, file));
    } else if (reportedFiles().insert(file).second) {
        if (root.contains("textureImageData"))
            ENGINE_LOGW(kTag,
                        "particle file %s has only an embedded picture, which is not supported; drawing plain squares",
                        file.c_str());
        else
            ENGINE_LOGW(kTag, "particle file %s names no picture; drawing plain squares", file.c_str());
    }
    return true;
}

// Live particles are kept and go on ageing through update. Clearing the credit drops any part of a
// birth still owed.
void ParticleSystem::stopSystem() {
    impl_->active = false;
    impl_->emitCredit = 0.0;
}

void ParticleSystem::resetSystem() {
    Impl& s = *impl_;
    s.particles.clear();
    s.elapsed = 0.0;
    s.emitCredit = 0.0;
    // A system whose file failed to load stays inactive here too. The blend, source position and
    // auto-remove flag survive a reset.
    s.active = s.loaded;
}

bool ParticleSystem::isActive() const { return impl_->active; }
// Also true for a system whose file failed to load, as it was never active and holds nothing.
bool ParticleSystem::isFinished() const { return !impl_->active && impl_->particles.empty(); }
void ParticleSystem::setAutoRemoveOnFinish(bool remove) { impl_->autoRemove = remove; }
bool ParticleSystem::isAutoRemoveOnFinish() const { return impl_->autoRemove; }
std::size_t ParticleSystem::getParticleCount() const { return impl_->particles.size(); }
int ParticleSystem::getTotalParticles() const { return impl_->config.maxParticles; }
float ParticleSystem::getDuration() const { return impl_->config.duration; }
ParticleSystem::Mode ParticleSystem::getEmitterMode() const { return impl_->config.mode; }
float ParticleSystem::getEmissionRate() const { return impl_->rate(); }
const std::vector<ParticleSystem::Particle>& ParticleSystem::getParticles() const { return impl_->particles; }
const BlendFunc& ParticleSystem::getBlendFunc() const { return impl_->blend; }
void ParticleSystem::setBlendFunc(const BlendFunc& blend) { impl_->blend = blend; }
Texture2D* ParticleSystem::getTexture() const { return impl_->texture.get(); }
void ParticleSystem::setSourcePosition(const Vec2& position) { impl_->source = position; }
const Vec2& ParticleSystem::getSourcePosition() const { return impl_->source; }

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    Impl& s = *impl_;
    // Age first, so a particle born in this step starts its life whole.
    s.age(dt);
    s.emit(dt);
    // Removal comes last, so nothing here uses the system's state afterwards. A finished system
    // without a parent is left alone.
    if (s.autoRemove && isFinished() && getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& world) {
    Impl& s = *impl_;
    if (!renderer || s.particles.empty()) return;
    const float opacity = getDisplayedOpacity() / 255.f;
    const Color3B tint = getDisplayedColor();
    const bool cull = renderer->getSavings().cullParticlesOutsideView;
    std::vector<Quad>& quads = s.quads;
    // Clearing keeps the vector's capacity for reuse by the next frame.
    quads.clear();
    for (const Particle& p : s.particles) {
        if (p.size <= 0.f) continue;
        // The particle's alpha and the node's opacity multiply: 0.5 at an opacity of 51 gives 0.5
        // x 0.2 = 0.1.
        const float a = clamp01(p.color.a) * opacity;
        if (a <= 0.f) continue;
        const Color4B color = QuadVertex::premultipliedColor(p.color, a, tint);
        const float half = p.size * 0.5f;
        Quad q = Quad::fromRect(Rect(-half, -half, p.size, p.size), color);
        // Clockwise spin about the particle's centre, then out to where it is.
        const float turn = -p.rotation * kRadiansPerDegree;
        // The angle was negated above because a positive angle in this formula turns
        // anticlockwise. For a rotation of 90, cs is 0 and sn is -1, so the corner offset (4, 4)
        // goes to (4, -4).
        const float cs = std::cos(turn), sn = std::sin(turn);
        const Vec2 centre = s.source + p.position;
        for (QuadVertex* v : {&q.bottomLeft, &q.bottomRight, &q.topLeft, &q.topRight}) {
            const Vec2 local(v->position.x * cs - v->position.y * sn + centre.x,
                             v->position.x * sn + v->position.y * cs + centre.y);
            v->position = world.apply(local);
        }
        // Tested after the world transform, so the check sees the corners exactly as they would be
        // drawn.
        if (cull && renderer->isOutsideView(q)) continue;
        quads.push_back(q);
    }
    if (!quads.empty()) renderer->drawQuads(quads.data(), quads.size(), s.texture.get(), getGLProgramState(), s.blend);
}

}  // namespace engine
