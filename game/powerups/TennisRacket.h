#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class TennisBall;

/// What the player's racket and the bot's share: the trigger that meets the ball, the tilted mesh, the
/// shot multipliers, and the movement over the last physics step that aims the serve.
class TennisRacket : public eng::Behaviour {
public:
    eng::Ref<eng::Collider> _collider;
    eng::Ref<eng::Transform> mesh;
    eng::Ref<TennisBall> ball;
    eng::Vector3 serveForce{1.f};
    eng::Vector3 hitForce{1.f};
    bool _serving = false;
    eng::Vector3 movement{0.f};
    eng::Vector3 lastPos{0.f};
    /// The other side has struck and this one is to return.
    bool waitingForBall = false;

    /// The ball met: a serve or a return, as the side's rules say.
    virtual void MeetBall() = 0;
    /// Set when the other side's shot is on its way.
    void ReadyToHit() { waitingForBall = true; }
    /// Upward speeds shrink to 0.8 for a ball met above 50.4.
    float HeightFactor() const;

    static void Reflect(eng::FieldTable<TennisRacket>& f);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void SetCollider(bool on);
};

}  // namespace game
