/*
 * Small helpers that start or stop particles, fade a decal, switch an object's layer and spray a
 * tool's mist, doing nothing when the effect's reference is empty.
 */
#include "game/household/ChoreEffects.h"

#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/Renderer.h"
#include "game/interaction/GenericProps.h"
#include "game/interaction/InteractionContracts.h"

namespace game {

void ChoreEffects::Play(const eng::Ref<eng::ParticleSystem>& particles) {
    if (eng::ParticleSystem* p = particles.Get()) p->Play();
}

void ChoreEffects::Stop(const eng::Ref<eng::ParticleSystem>& particles) {
    if (eng::ParticleSystem* p = particles.Get()) p->Stop();
}

void ChoreEffects::Fade(const eng::Ref<eng::Renderer>& decal, eng::Color tint, float seconds) {
    // The tint's red, green and blue are not used: (0, 0, 0, 1) and (1, 1, 1, 1) give the same
    // fade.
    if (eng::Renderer* r = decal.Get()) eng::DOFade(r->material(), tint.a, seconds, r);
}

void ChoreEffects::SetTargetable(eng::SceneObject& object, bool on) {
    object.SetLayer(eng::Layers::NameToLayer(on ? "InteractableProps" : "Default"));
}

void ChoreEffects::PlayMist(IPickable& tool) {
    // The tool is recognised by its component, and an empty mist is handled by the check in Play.
    if (auto* perfume = tool.Transform().gameObject().GetComponent<PickablePerfume>()) Play(perfume->mist);
}

}  // namespace game
