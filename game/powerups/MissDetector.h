#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// The volume behind the batter: a ball that reaches it is a miss, and passes on through the scene.
class MissDetector : public eng::Behaviour {
public:
    /// Its trigger volume, on only while a game runs.
    eng::Ref<eng::Collider> collider;

    static void Reflect(eng::FieldTable<MissDetector>& f);

protected:
    void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
