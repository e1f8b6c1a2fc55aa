#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {
class Camera;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class MovementController;

/// Widens the view while sprinting and eases it back afterwards.
class FovKick : public eng::Behaviour {
public:
    /// Degrees added at full sprint.
    float m_Ammount = 10.f;
    /// Seconds to reach the full widening.
    float m_Delay = 1.f;
    float m_OriginalFov = 60.f;
    eng::Ref<eng::Camera> m_Camera;
    eng::Ref<MovementController> m_MovementController;
    float m_CurrentFov = 60.f;

    static void Reflect(eng::FieldTable<FovKick>& f);

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game
