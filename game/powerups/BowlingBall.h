#pragma once

#include <memory>
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"

namespace eng {
class AudioClip;
class Rigidbody;
template <class C>
class FieldTable;
}  // namespace eng

namespace game::bowling {

/// The bowling ball: an upward swipe that starts on it throws it down the lane, harder the longer the
/// swipe, and sideways with the swipe's slant.
class BowlingBall : public eng::Behaviour, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
public:
    eng::Ref<eng::Rigidbody> _rb;
    std::shared_ptr<eng::AudioClip> ballRoll;
    float minSwipeDistance = 80.f;
    float maxSwipeDistance = 600.f;
    float forceMultiplyer = 1.f;
    float sideForce = 1.f;
    float spinForce = 1.f;
    eng::Vector2 startPos{0.f};
    eng::Vector2 endPos{0.f};
    bool isShot = false;
    eng::Vector3 _orgPos{0.f};
    eng::Vector3 _orgRot{0.f};

    /// The throw of a swipe from `start` to `end` in screen pixels: x sideways and y forward, each the power
    /// (length over `maxSwipe`, at most 1) along the swipe's direction; nothing for a swipe that rises less
    /// than `minSwipe`.
    static std::optional<eng::Vector2> SwipeThrow(eng::Vector2 start, eng::Vector2 end, float minSwipe,
                                                  float maxSwipe);

    /// Evaluates the swipe from startPos to endPos and throws when it counts.
    void Swipe();
    void Throw(float x, float y);
    void ResetBall();

    void OnPointerDown(eng::PointerEventData& e) override;
    void OnPointerUp(eng::PointerEventData& e) override;

    static void Reflect(eng::FieldTable<BowlingBall>& f);

protected:
    void Awake() override;
};

}  // namespace game::bowling
