/*
 * Dresses a projectile with effects from launch to impact. Start attaches the flying visual and
 * leaves a flash at the launch point; the first contact of a collision then leads to EnableEffect.
 * That places the burst, detaches particles so they outlive the projectile, and destroys the
 * projectile last.
 */
#include "game/framework/VexoProjectileScript.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Resources.h"

namespace game {

namespace {
// Rotation that turns the up axis onto `normal`.
eng::Quaternion UpTo(eng::Vector3 normal) {
    eng::Vector3 n = eng::SafeNormalize(normal);
    const eng::Vector3 up{0.f, 1.f, 0.f};
    // A normal with no usable direction gives the identity rotation.
    if (glm::length(n) < 0.5f) return eng::Quaternion{1.f, 0.f, 0.f, 0.f};
    eng::Vector3 axis = glm::cross(up, n);
    // Rounding can push the dot product just past 1, where acos would return NaN.
    float c = glm::clamp(glm::dot(up, n), -1.f, 1.f);
    // The cross product vanishes when the normal is parallel to up, leaving no axis to turn about.
    // Straight up needs no turn; straight down takes a half turn about x.
    if (glm::length(axis) < 1e-6f)
        return c > 0.f ? eng::Quaternion{1.f, 0.f, 0.f, 0.f} : eng::Quaternion{0.f, 1.f, 0.f, 0.f};
    // For the normal (1, 0, 0) the axis is (0, 0, -1) and the angle 90 degrees, which carries up
    // onto +x.
    return glm::angleAxis(std::acos(c), glm::normalize(axis));
}
}  // namespace

void VexoProjectileScript::Reflect(eng::FieldTable<VexoProjectileScript>& f) {
    f.Add("projectileParticle", &VexoProjectileScript::projectileParticle, std::string())
        .Add("projectilePos", &VexoProjectileScript::projectilePos, eng::Vector3{0.f})
        .Add("muzzleParticle", &VexoProjectileScript::muzzleParticle, std::string())
        .Add("impactParticle", &VexoProjectileScript::impactParticle, std::string())
        .Add("colliderRadius", &VexoProjectileScript::colliderRadius, 1.f)
        .Add("collideOffset", &VexoProjectileScript::collideOffset, 0.15f);
}

void VexoProjectileScript::Start() {
    if (!projectileParticle.empty()) {
        // Parented to the projectile, so the visual flies with it; `projectilePos` is an offset in
        // the projectile's local space.
        projectileInstance = eng::Resources::Instantiate(projectileParticle, &transform());
        if (eng::SceneObject* p = projectileInstance.Get()) p->transform().SetLocalPosition(projectilePos);
    }
    // The flash gets no parent, so it stays at the launch point while the shot flies on, and goes
    // after 1.5 seconds.
    if (!muzzleParticle.empty())
        if (eng::SceneObject* flash =
                eng::Resources::Instantiate(muzzleParticle, transform().position(), transform().rotation()))
            world().Destroy(flash, 1.5f);
}

// What the shot hits ends it where it landed.
void VexoProjectileScript::OnCollisionEnter(const eng::Collision& collision) {
    // Without a contact there is no point or normal to place the burst, so the projectile carries
    // on.
    if (collision.contacts.empty()) return;
    EnableEffect(collision.contacts[0].point, collision.contacts[0].normal);
}

void VexoProjectileScript::EnableEffect(eng::Vector3 point, eng::Vector3 normal) {
    // Keeps a further hit from making a second burst once the projectile is being destroyed.
    if (gameObject().IsDestroying()) return;
    // Must come before the burst, which is created at this position. With the default offset, a
    // hit on flat ground puts it 0.15 above the contact point.
    transform().SetPosition(point + normal * collideOffset);
    eng::SceneObject* impact =
        impactParticle.empty()
            ? nullptr
            : eng::Resources::Instantiate(impactParticle, transform().position(), UpTo(normal));
    // The particles already in the air finish on their own; the first trail stays with the projectile.
    bool trailKept = false;
    for (eng::ParticleSystem* ps : gameObject().GetComponentsInChildren<eng::ParticleSystem>(true)) {
        // A system on the projectile's own object cannot be detached from it, so it goes with the
        // projectile.
        if (&ps->gameObject() == &gameObject()) continue;
        if (!trailKept && ps->gameObject().name.find("Trail") != std::string::npos) {
            trailKept = true;
            continue;
        }
        // Detaching takes the system out of the hierarchy destroyed below and gives it 2 more
        // seconds.
        ps->transform().SetParent(nullptr);
        world().Destroy(&ps->gameObject(), 2.f);
    }
    if (eng::SceneObject* visual = projectileInstance.Get()) world().Destroy(visual, 3.f);
    if (impact) world().Destroy(impact, 3.5f);
    world().Destroy(&gameObject());
}

}  // namespace game
