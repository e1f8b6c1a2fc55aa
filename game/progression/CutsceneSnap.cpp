/*
 * Lists the fields of a shot and of a character's pose for reflection, which ties each text name
 * to its member.
 */
#include "game/progression/CutsceneSnap.h"

#include "engine/core/Reflection.h"

namespace game {

void CharacterState::Reflect(eng::FieldTable<CharacterState>& f) {
    f.Add("position", &CharacterState::position)
        .Add("rotation", &CharacterState::rotation)
        .Add("animation", &CharacterState::animation);
}

// Values given as a third argument repeat the header's initial values, so change both together. A
// duration left at 0 still plays for the closing tail.
void CutsceneSnap::Reflect(eng::FieldTable<CutsceneSnap>& f) {
    f.Add("camPosition", &CutsceneSnap::camPosition)
        .Add("camRotation", &CutsceneSnap::camRotation)
        .Add("camFar", &CutsceneSnap::camFar, 12.f)
        .Add("fov", &CutsceneSnap::fov, 45.f)
        .Add("useCamera", &CutsceneSnap::useCamera, true)
        .Add("duration", &CutsceneSnap::duration)
        .Add("characterStates", &CutsceneSnap::characterStates)
        .Add("clipPath", &CutsceneSnap::clipPath, std::string("Videos/"))
        .Add("transition", &CutsceneSnap::transition, TransitionType::FadeInOut);
}

}  // namespace game
