#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {
class AudioClip;
class Collider;
class Transform;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The whack-a-toy hammer: one swing to a tap's target; its trigger's first contact of the swing decides
/// between a whack (a toy) and a miss (anything else).
class WhackHammer : public eng::Behaviour {
public:
    std::shared_ptr<eng::AudioClip> hitSound;
    std::shared_ptr<eng::AudioClip> missSound;
    /// Added to the target's local position to place the head.
    eng::Vector3 offset{0.f};
    /// A swing waits for its first contact.
    bool checkHit = false;
    /// False while a swing is under way.
    bool canHit = true;

    /// Swings at `item`; ignored while a swing is under way.
    void Hit(eng::Transform* item);
    /// The swing's first contact: a toy is whacked, anything else is a miss.
    void Decide(eng::Collider& other);

    static void Reflect(eng::FieldTable<WhackHammer>& f);

protected:
    void Start() override;
    void OnTriggerEnter(eng::Collider& other) override;

private:
    eng::Vector3 _startPos{0.f};
    bool _hasStart = false;
};

}  // namespace game
