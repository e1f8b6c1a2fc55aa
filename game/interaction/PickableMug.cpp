/*
 * Adds two things to the base pickable: the pick animation when the mug is taken, and a stop for
 * its particles when it is reset.
 */
#include "game/interaction/PickableMug.h"

#include "engine/core/Reflection.h"
#include "game/framework/EventManager.h"

namespace game {

void PickableMug::OnPickUp(eng::Transform& hand) {
    BasePickableObject::OnPickUp(hand);
    EventManager::PlayerAnimations::PickTrigger.Raise();
}

void PickableMug::ResetObject() {
    BasePickableObject::ResetObject();
    if (eng::ParticleSystem* p = particle.Get()) p->Stop();
}

void PickableMug::Reflect(eng::FieldTable<PickableMug>& f) {
    f.Add("canThrow", &PickableMug::canThrow, false).Add("particle", &PickableMug::particle);
}

}  // namespace game
