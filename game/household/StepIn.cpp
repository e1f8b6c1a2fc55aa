#include "game/household/StepIn.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/household/ApplianceFrame.h"
#include "game/player/MovementController.h"

namespace game {

eng::TweenHandle StepIn::LookingAt(eng::Vector3 to, float seconds, eng::Ref<eng::Transform> lookAt,
                                   float lookSeconds) {
    MovementController* body = PlayerParts::Body();
    if (!body) return {};
    auto look = std::make_shared<eng::TweenHandle>();
    return eng::DOMove(body->transform(), to, seconds).OnUpdate([lookAt, look, lookSeconds] {
        eng::Transform* pivot = PlayerParts::CameraPivot();
        eng::Transform* at = lookAt.Get();
        if (!pivot || !at) return;
        look->Kill();
        *look = eng::DOLookAt(*pivot, at->position(), lookSeconds);
    });
}

}  // namespace game
