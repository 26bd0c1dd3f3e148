// Stub until the particle engine lands: a system that emits nothing.
#include "engine/render/ParticleSystem.h"

namespace engine {
struct ParticleSystem::Impl {
    bool autoRemove = false;
    BlendFunc blend;
};
ParticleSystem::ParticleSystem() : impl_(new Impl()) {}
ParticleSystem::~ParticleSystem() = default;
ParticleSystem* ParticleSystem::create(const std::string& file) {
    auto* p = new ParticleSystem();
    if (!p->initWithFile(file)) {
        p->release();
        return nullptr;
    }
    return autoreleased(p);
}
bool ParticleSystem::initWithFile(const std::string&) { return Node::init(); }
void ParticleSystem::stopSystem() {}
void ParticleSystem::resetSystem() {}
bool ParticleSystem::isActive() const { return false; }
void ParticleSystem::setAutoRemoveOnFinish(bool r) { impl_->autoRemove = r; }
bool ParticleSystem::isAutoRemoveOnFinish() const { return impl_->autoRemove; }
std::size_t ParticleSystem::getParticleCount() const { return 0; }
int ParticleSystem::getTotalParticles() const { return 0; }
float ParticleSystem::getDuration() const { return 0; }
const BlendFunc& ParticleSystem::getBlendFunc() const { return impl_->blend; }
void ParticleSystem::setBlendFunc(const BlendFunc& b) { impl_->blend = b; }
Texture2D* ParticleSystem::getTexture() const { return nullptr; }
void ParticleSystem::setSourcePosition(const Vec2&) {}
void ParticleSystem::update(float) {}
void ParticleSystem::draw(Renderer*, const AffineTransform&) {}
void ParticleSystem::onEnter() { Node::onEnter(); }
}  // namespace engine
