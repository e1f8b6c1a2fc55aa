#pragma once

#include <optional>
#include <string_view>

#include "game/framework/EventManager.h"
#include "game/progression/InjuryType.h"
#include "game/progression/TaskMiniGameType.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

namespace game {

class InteractableNursing;

/// What the nursing activity asks of an injury on a pupil's body: its kind, where the close view looks
/// from, and the treatment, which calls `onComplete` once when the pupil is cured.
class IInjury {
public:
    virtual ~IInjury() = default;
    virtual InjuryType injuryType() const = 0;
    virtual void SetInjuryType(InjuryType type) = 0;
    /// The injury object's own transform; the nursing camera comes to its pose.
    virtual eng::Transform& injuryTransform() = 0;
    virtual void StartInteraction(InteractableNursing& controller, Callback onComplete) = 0;
    virtual void EndInteraction() = 0;

    /// The injury component on `object`; null when it carries none.
    static IInjury* On(eng::SceneObject& object);
};

/// The kind named by the last "_" piece of a task kind (Nursing_GlassShard gives GlassShard); none when
/// that piece names no injury.
std::optional<InjuryType> InjuryTypeNamed(std::string_view name);
std::optional<InjuryType> InjuryTypeOf(TaskMiniGameType miniGame);

}  // namespace game
