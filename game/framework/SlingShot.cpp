/*
 * Runs a slingshot from mouse press to launch and draws its band. A press on the slingshot spawns
 * a projectile and starts a routine that moves it back step by step; the release ends the routine
 * through `draw` and hands the projectile to physics. The band follows whichever transform
 * `CenterPoint` names, so the slingshot only has to repoint it at the projectile and later back at
 * the rest point.
 */
#include "game/framework/SlingShot.h"

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Resources.h"
#include "engine/ui/EventSystem.h"

namespace game {

void SlingShotString::Reflect(eng::FieldTable<SlingShotString>& f) {
    f.Add("LeftPoint", &SlingShotString::LeftPoint)
        .Add("RightPoint", &SlingShotString::RightPoint)
        .Add("CenterPoint", &SlingShotString::CenterPoint);
}

void SlingShotString::Start() {
    slingshotString = gameObject().GetComponent<eng::LineRenderer>();
}

void SlingShotString::Update() {
    eng::LineRenderer* line = slingshotString.Get();
    eng::Transform *l = LeftPoint.Get(), *c = CenterPoint.Get(), *r = RightPoint.Get();
    // With any of the four missing, the line keeps the positions it had.
    if (!line || !l || !c || !r) return;
    line->SetPositions({l->position(), c->position(), r->position()});
}

void SlingShot::Reflect(eng::FieldTable<SlingShot>& f) {
    f.Add("Projectile", &SlingShot::Projectile, std::string())
        .Add("DrawFrom", &SlingShot::DrawFrom)
        .Add("DrawTo", &SlingShot::DrawTo)
        .Add("slingshotString", &SlingShot::slingshotString)
        .Add("NrDrawIncrements", &SlingShot::NrDrawIncrements, 10)
        .Add("horizontalSpeed", &SlingShot::horizontalSpeed, 2.f)
        .Add("verticalSpeed", &SlingShot::verticalSpeed, 2.f)
        .Add("NotZ", &SlingShot::NotZ, false)
        .Add("NotX", &SlingShot::NotX, false)
        .Add("NotY", &SlingShot::NotY, false);
}

bool SlingShot::PressIsOnMe() const {
    // A press over the UI belongs to the UI, even with the slingshot behind it.
    if (eng::EventSystem* es = eng::EventSystem::current(); es && es->IsPointerOverGameObject()) return false;
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return false;
    // Without a mouse the pointer is the centre of the view, where the crosshair is.
    eng::Vector3 pointer = eng::Input::mousePresent()
                               ? eng::Input::mousePosition()
                               : eng::Vector3{eng::Screen::width() * 0.5f, eng::Screen::height() * 0.5f, 0.f};
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(cam->ScreenPointToRay(pointer), hit, cam->farClipPlane) || !hit.collider)
        return false;
    // Walking up the parents lets a collider on a child object count. A drawn projectile is such a
    // child too.
    for (const eng::Transform* t = &hit.collider->transform(); t; t = t->parent())
        if (t == &transform()) return true;
    return false;
}

void SlingShot::Update() {
    // Aiming turns the whole slingshot, and the projectile turns with it as its child.
    if (draw) transform().Rotate({0.f, horizontalSpeed * eng::Input::GetAxis("Mouse X"), 0.f});
    if (eng::Input::GetMouseButtonDown(0)) {
        // The answer is kept until the button comes up, so a release counts wherever the pointer
        // is then, while a press that began elsewhere fires nothing.
        _pressedOnMe = PressIsOnMe();
        if (_pressedOnMe) DrawSlingShot(1.f);
    }
    if (eng::Input::GetMouseButtonUp(0)) {
        if (_pressedOnMe) ReleaseAndShoot(50.f);
        _pressedOnMe = false;
    }
}

void SlingShot::DrawSlingShot(float speed) {
    eng::Transform* from = DrawFrom.Get();
    // Failing here or at the spawn leaves `draw` as it was.
    if (!from || Projectile.empty()) return;
    eng::SceneObject* shot = eng::Resources::Instantiate(Projectile, from->position(),
                                                         eng::Quaternion{1.f, 0.f, 0.f, 0.f}, &transform());
    if (!shot) return;
    // Must be set before the routine starts, because the routine's loop runs only while it is
    // true.
    draw = true;
    shot->transform().SetForward(transform().forward());
    currentProjectile = &shot->transform();
    if (SlingShotString* s = slingshotString.Get()) s->CenterPoint = &shot->transform();
    StartRoutine(DrawBack(speed));
}

eng::Routine SlingShot::DrawBack(float speed) {
    // At least one step, which also keeps the divisions below from dividing by zero.
    const int steps = std::max(NrDrawIncrements, 1);
    for (int i = 0; i < steps && draw; ++i) {
        // Looked up again at each step, since any of them may have gone during the wait.
        eng::Transform *shot = currentProjectile.Get(), *from = DrawFrom.Get(), *to = DrawTo.Get();
        if (!shot || !from || !to) co_return;
        // With 10 steps and a speed of 1, the fractions run 0, 0.1 up to 0.9, with 0.1 seconds
        // after each.
        shot->SetPosition(
            glm::mix(from->position(), to->position(), static_cast<float>(i) / static_cast<float>(steps)));
        co_await eng::Seconds(speed / static_cast<float>(steps));
    }
}

void SlingShot::ReleaseAndShoot(float shotForce) {
    // Ends DrawBack at its next check, so it stops moving a projectile that is in flight.
    draw = false;
    eng::Transform* shot = currentProjectile.Get();
    if (!shot) return;
    // Detached so that later turns of the slingshot do not carry it along.
    shot->SetParent(nullptr);
    currentProjectile = nullptr;
    if (auto* body = shot->gameObject().GetComponent<eng::Rigidbody>()) {
        // A kinematic body does not respond to forces, so this comes before the impulse.
        body->isKinematic = false;
        body->AddForce(shot->forward() * shotForce, eng::ForceMode::Impulse);
        // A force of 50 gives 25 on two axes. The flags are tested in the order Z, Y, X and the
        // first one set wins; with none set there is no torque.
        float h = shotForce * 0.5f;
        if (NotZ)
            body->AddTorque({-h, h, 0.f});
        else if (NotY)
            body->AddTorque({-h, 0.f, h});
        else if (NotX)
            body->AddTorque({0.f, -h, h});
    }
    // The band returns to rest instead of following the shot.
    if (SlingShotString* s = slingshotString.Get()) s->CenterPoint = DrawFrom;
}

}  // namespace game
