#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/ParticleType.h"
#include "game/framework/Singleton.h"

namespace eng {
class ParticleSystem;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A particle system of the scene registered under an effect name.
struct ParticleInfo {
    ParticleType type = ParticleType::None;
    eng::Ref<eng::ParticleSystem> particle;

    void Play();
    void Stop();
    bool Equals(ParticleType other) const { return type == other; }

    static void Reflect(eng::FieldTable<ParticleInfo>& f);
};

/// The gameplay scene's register of named particle effects.
class ParticlesManager : public Singleton<ParticlesManager> {
public:
    /// Several entries may share a type.
    std::vector<ParticleInfo> _particles;

    /// Starts every system registered under `type`, in list order; None plays nothing.
    void Play(ParticleType type);

    static void Reflect(eng::FieldTable<ParticlesManager>& f);
};

}  // namespace game
