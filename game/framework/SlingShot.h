#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/time/Routine.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game {

/// Draws the slingshot's band through its two fork points and the pouch.
class SlingShotString : public eng::Behaviour {
public:
    eng::Ref<eng::Transform> LeftPoint;
    eng::Ref<eng::Transform> RightPoint;
    eng::Ref<eng::Transform> CenterPoint;
    eng::Ref<eng::LineRenderer> slingshotString;

    static void Reflect(eng::FieldTable<SlingShotString>& f);

protected:
    void Start() override;
    void Update() override;
};

/// A slingshot worked with the mouse: press on it to draw a projectile back, move to aim, release to
/// launch it with an impulse and a spin.
class SlingShot : public eng::Behaviour {
public:
    /// Template by resource name.
    std::string Projectile;
    eng::Ref<eng::Transform> DrawFrom;
    eng::Ref<eng::Transform> DrawTo;
    eng::Ref<SlingShotString> slingshotString;
    int NrDrawIncrements = 10;
    eng::Ref<eng::Transform> currentProjectile;
    bool draw = false;
    float horizontalSpeed = 2.f;
    float verticalSpeed = 2.f;
    bool NotZ = false;
    bool NotX = false;
    bool NotY = false;

    /// Starts drawing a new projectile back from rest, one increment every speed / increments seconds.
    void DrawSlingShot(float speed);
    /// Lets go: the projectile flies off with forward x `shotForce` and a spin; nothing without one drawn.
    void ReleaseAndShoot(float shotForce);

    static void Reflect(eng::FieldTable<SlingShot>& f);

protected:
    void Update() override;

private:
    /// The press began on this slingshot and not over the UI.
    bool PressIsOnMe() const;
    eng::Routine DrawBack(float speed);
    bool _pressedOnMe = false;
};

}  // namespace game
