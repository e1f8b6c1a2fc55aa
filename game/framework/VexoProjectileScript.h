#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// A projectile's look: a flying visual, an optional launch flash and a burst where it hits.
class VexoProjectileScript : public eng::Behaviour {
public:
    /// Templates by resource name.
    std::string projectileParticle;
    eng::Vector3 projectilePos{0.f};
    std::string muzzleParticle;
    std::string impactParticle;
    float colliderRadius = 1.f;
    float collideOffset = 0.15f;
    /// The flying visual once made.
    eng::Ref<eng::SceneObject> projectileInstance;

    /// The burst at `point`, facing along `normal`; the projectile itself goes at once.
    void EnableEffect(eng::Vector3 point, eng::Vector3 normal);
    void EnableHitEffects() {}

    static void Reflect(eng::FieldTable<VexoProjectileScript>& f);

protected:
    void Start() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace game
