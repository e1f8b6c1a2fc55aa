#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Animator;
class NavMeshAgent;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

/// A task character's animator: walk speed, named states and the upper-body layer.
class AI_Animator : public eng::Behaviour {
public:
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::NavMeshAgent> _agent;

    static int speedKey();

    /// Walk speed from the agent: squared velocity over squared configured speed.
    void Move();
    void SetMovementSpeed(float speed);
    void Stop();
    void CrossFadeState(const std::string& state);
    void SetUpperBody(const std::string& state, float normalizedDuration);

    static void Reflect(eng::FieldTable<AI_Animator>& f);

protected:
    void Awake() override;
};

}  // namespace game
