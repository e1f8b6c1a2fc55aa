/*
 * Walks the player's body to a point while the view tracks a target. The move tween drives both:
 * each of its updates replaces the running camera turn with a new one.
 */
#include "game/household/StepIn.h"

#include <memory>

#include "engine/core/Transform.h"
#include "engine/time/tween/TransformTweens.h"
#include "game/household/ApplianceFrame.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerLook.h"

namespace game {

eng::TweenHandle StepIn::LookingAt(eng::Vector3 to, float seconds, eng::Ref<eng::Transform> lookAt,
                                   float lookSeconds) {
    MovementController* body = PlayerParts::Body();
    if (!body) return {};
    // The view keeps turning toward the point while the body walks in.
    auto look = std::make_shared<PlayerLook::Turn>();
    // The lambda shares ownership of the turn handle, which therefore lives as long as the tween
    // does.
    return eng::DOMove(body->transform(), to, seconds).OnUpdate([lookAt, look, lookSeconds] {
        eng::Transform* at = lookAt.Get();
        if (!at) return;
        // The previous turn is ended first, or the turns started on successive updates would
        // compete for the view.
        look->Kill();
        *look = PlayerLook::LookAtTarget(at->position(), lookSeconds, {}, lookSeconds);
    });
}

}  // namespace game
