#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/powerups/Owner.h"

namespace eng {
class AudioClip;
class ParticleSystem;
class Rigidbody;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The table-tennis ball: a physics body whose bounces on the two table halves decide who must play next
/// and who loses the point.
class TennisBall : public eng::Behaviour {
public:
    /// The side answerable for the ball: the hitter after a shot, the server at a serve, the receiver once
    /// a shot has landed on the receiver's half.
    Owner liable = Owner::Player;
    /// Bounces since the last shot; -1 from a reset, so a serve may touch the server's half once.
    int bounceCount = -1;
    eng::Ref<eng::Rigidbody> rb;
    eng::Ref<eng::SceneObject> trail;
    std::shared_ptr<eng::AudioClip> batHit;
    std::shared_ptr<eng::AudioClip> ballHit;
    eng::Ref<eng::Transform> shadow;
    eng::Ref<eng::ParticleSystem> ripple;
    /// Off once a match is over, so a ball still bouncing then scores nothing.
    bool countsPoints = true;

    void ResetBall();
    /// A shot: the ball leaves with `force` as its velocity, and `owner` answers for it.
    void RegisterShot(eng::Vector3 force, Owner owner);
    /// Decides the point against the liable side.
    void OnBallFall();
    /// The bounce rules for one contact with `other`, first touching at `contact`.
    void Bounce(eng::SceneObject& other, eng::Vector3 contact);

    static void Reflect(eng::FieldTable<TennisBall>& f);

protected:
    void LateUpdate() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace game
