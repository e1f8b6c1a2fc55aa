/*
 * Adds voice lines, injury nodes and a remembered seat to a character. Awake stores the world pose
 * that ReturnToSeat later restores, so the seat is wherever the character stood at that moment.
 * The voice and injury lookups scan their lists by key, and the first match wins when a key is
 * repeated.
 */
#include "game/progression/InteractableStudent.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/EventManager.h"
#include "game/progression/AudioClipField.h"
#include "game/progression/ExpressionsHandler.h"

namespace game {

void InteractableStudent::GiveExpression(Expression face, ExpressionSounds sound, float duration) {
    auto group = std::ranges::find(expressionSounds, sound, &VoiceGroup::sound);
    // A missing or empty voice group skips just the sound; the face is still shown.
    if (group != expressionSounds.end() && !group->clips.empty()) {
        int pick = eng::Random::Range(0, static_cast<int>(group->clips.size()));
        EventManager::Sounds::PlaySoundOneShotClip.Raise(group->clips[static_cast<size_t>(pick)], 1.f);
    }
    if (ExpressionsHandler* e = expressions.Get()) e->Express(face, duration);
}

void InteractableStudent::Awake() {
    InteractableCharacter::Awake();
    _seatPosition = transform().position();
    _seatRotation = transform().rotation();
}

void InteractableStudent::ReturnToSeat() {
    transform().SetPositionAndRotation(_seatPosition, _seatRotation);
}

eng::Transform* InteractableStudent::GetInjuryPos(InjuryType type) const {
    // A student with no injuries set up returns null quietly, while one that has some but lacks
    // this type also logs a warning. A matching entry with an unset node gives null without a
    // warning.
    if (injuries.empty()) return nullptr;
    auto it = std::ranges::find(injuries, type, &Injury::type);
    if (it != injuries.end()) return it->node.Get();
    eng::Log::Warning("Student Does Not Have: {} Injury", game::ToString(type));
    return nullptr;
}

void InteractableStudent::Injury::Reflect(eng::FieldTable<Injury>& f) {
    // The defaults given here and in VoiceGroup::Reflect repeat the member initialisers, so both
    // places have to change together.
    f.Add("type", &Injury::type, InjuryType::Stitch).Add("node", &Injury::node);
}

void InteractableStudent::VoiceGroup::Reflect(eng::FieldTable<VoiceGroup>& f) {
    f.Add("sound", &VoiceGroup::sound, ExpressionSounds::None).Add("clips", &VoiceGroup::clips);
}

void InteractableStudent::Reflect(eng::FieldTable<InteractableStudent>& f) {
    f.Add("arrow", &InteractableStudent::arrow)
        .Add("injuries", &InteractableStudent::injuries)
        .Add("expressionSounds", &InteractableStudent::expressionSounds);
}

}  // namespace game
