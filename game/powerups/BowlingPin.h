#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace eng {
class Collider;
class MeshRenderer;
class Rigidbody;
struct Collision;
template <class C>
class FieldTable;
}  // namespace eng

namespace game::bowling {

/// One bowling pin: counted once a frame, either when it reaches the lane's end or when it is found
/// tilted at the end of a shot; it rings when struck.
class Pin : public eng::Behaviour {
public:
    static constexpr float KnockedTilt = 10.f;
    static constexpr float SoundGap = 0.2f;

    eng::Ref<eng::Rigidbody> _rb;
    eng::Ref<eng::MeshRenderer> _mesh;
    eng::Ref<eng::Collider> _collider;
    eng::Ref<eng::Collider> _collider2;
    bool isScored = false;
    float lastTime = 0.f;
    int hitCount = 0;
    eng::Vector3 _position{0.f};
    eng::Vector2 angle{0.f};

    /// `degrees` brought into -180..180.
    static float SignedAngle(float degrees);
    /// Whether a pin at local Euler angles `euler` leans more than the knocked tilt about x or z.
    static bool IsTilted(eng::Vector3 euler);

    /// Counts this pin once in the frame; a pin already counted adds nothing.
    void Score();
    /// True when the pin is down (counted now or before); a knocked pin is hidden.
    bool CheckFallState();
    void ResetPin();
    void Hide();
    void Show();

    static void Reflect(eng::FieldTable<Pin>& f);

protected:
    void Awake() override;
    void OnCollisionEnter(const eng::Collision& collision) override;
};

}  // namespace game::bowling
