#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/framework/EventPayloads.h"
#include "game/progression/Expression.h"
#include "game/progression/ExpressionSounds.h"
#include "game/progression/InjuryType.h"
#include "game/progression/InteractableCharacter.h"

namespace eng {
class AudioClip;
class SceneObject;
class Transform;
}  // namespace eng

namespace game {

/// A school character: a task character with a marker, nodes where its injuries sit and voice lines
/// for its faces.
class InteractableStudent : public InteractableCharacter {
public:
    struct Injury {
        InjuryType type = InjuryType::Stitch;
        eng::Ref<eng::Transform> node;
        static void Reflect(eng::FieldTable<Injury>& f);
    };
    struct VoiceGroup {
        ExpressionSounds sound = ExpressionSounds::None;
        std::vector<std::shared_ptr<eng::AudioClip>> clips;
        static void Reflect(eng::FieldTable<VoiceGroup>& f);
    };

    /// Hidden by the school activities.
    eng::Ref<eng::SceneObject> arrow;
    std::vector<Injury> injuries;
    std::vector<VoiceGroup> expressionSounds;

    AI_ItemRefrences* items() const { return _itemRefs.Get(); }
    AI_Animator* animator() const { return _animator.Get(); }

    /// A random line of the voice group, then the face for `duration` seconds.
    void GiveExpression(Expression face, ExpressionSounds sound, float duration);
    /// Where the injury sits on the body; null when it has none of that kind.
    eng::Transform* GetInjuryPos(InjuryType type) const;
    /// Back to where the scene placed it (its seat in class), wherever a duty took it since.
    void ReturnToSeat();

    static void Reflect(eng::FieldTable<InteractableStudent>& f);

protected:
    void Awake() override;

private:
    eng::Vector3 _seatPosition{0.f};
    eng::Quaternion _seatRotation{1.f, 0.f, 0.f, 0.f};
};

}  // namespace game
