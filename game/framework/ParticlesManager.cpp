#include "game/framework/ParticlesManager.h"

#include "engine/core/Reflection.h"
#include "engine/render/ParticleSystem.h"

namespace game {

void ParticleInfo::Play() {
    if (particle) particle->Play();
}

void ParticleInfo::Stop() {
    if (particle) particle->Stop();
}

void ParticleInfo::Reflect(eng::FieldTable<ParticleInfo>& f) {
    f.Add("type", &ParticleInfo::type, ParticleType::None).Add("particle", &ParticleInfo::particle);
}

void ParticlesManager::Play(ParticleType type) {
    if (type == ParticleType::None) return;
    for (ParticleInfo& info : _particles)
        if (info.Equals(type)) info.Play();
}

void ParticlesManager::Reflect(eng::FieldTable<ParticlesManager>& f) {
    f.Add("_particles", &ParticlesManager::_particles);
}

}  // namespace game
