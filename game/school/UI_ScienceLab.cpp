/*
 * Leads a two-flask pour through a fixed order: tap blue, hold to pour, tap orange, hold to pour,
 * reaction. TapAt accepts only the flask the current step waits for, FixedUpdate pours while the
 * pointer is held, and Release decides whether the flask goes back or the pour only pauses. These
 * methods share sequenceStep and isFlaskHeld. Init has to come first, since it supplies the lab
 * and the camera.
 */
#include "game/school/UI_ScienceLab.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "game/framework/EventManager.h"
#include "game/framework/UIPanel.h"
#include "game/school/InteractableScienceLab.h"
#include "game/school/PrimaryPointer.h"

namespace game {

namespace {
constexpr float kBarHide = 0.25f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
void Outlined(const eng::Ref<eng::Outline>& o, bool on) {
    if (eng::Outline* x = o.Get()) x->SetEnabled(on);
}
}  // namespace

void UI_ScienceLab::Init(InteractableScienceLab& lab, eng::Camera& camera) {
    _lab = &lab;
    cam = &camera;
    sequenceStep = WaitBlue;
    isFlaskHeld = false;
    _progress = 0.f;
    PointAt(lab.blueFlask);
    Outlined(lab.blueOutline, true);
}

void UI_ScienceLab::PointAt(const eng::Ref<eng::SceneObject>& flask) {
    eng::Camera* c = cam.Get();
    eng::SceneObject* f = flask.Get();
    if (!c || !f) return;
    // The hint gets a viewport point computed once, so it does not follow the flask if the camera
    // moves later.
    const eng::Vector3 vp = c->WorldToViewportPoint(f->transform().position());
    EventManager::TutorialOnboarding::ShowPointer3D.Raise({vp.x, vp.y});
}

void UI_ScienceLab::OnPointerDown(eng::PointerEventData& e) {
    TapAt(e.position);
}

void UI_ScienceLab::OnPointerUp(eng::PointerEventData&) {
    Release();
}

void UI_ScienceLab::TapAt(eng::Vector2 screen) {
    InteractableScienceLab* lab = _lab.Get();
    eng::Camera* c = cam.Get();
    if (isFlaskHeld || !lab || !c) return;
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(c->ScreenPointToRay({screen.x, screen.y, 0.f}), hit, kRayDistance,
                               static_cast<uint32_t>(raycastLayer)) ||
        !hit.collider)
        return;
    // Flasks are told apart by the name of the collider's object, so renaming either object stops
    // its step from starting.
    const std::string& name = hit.collider->gameObject().name;
    const bool blue = sequenceStep == WaitBlue && name == "BlueFlask";
    const bool orange = sequenceStep == WaitOrange && name == "OrangeFlask";
    // A tap on the wrong flask or on anything else leaves the step and the hint as they are.
    if (!blue && !orange) return;
    EventManager::TutorialOnboarding::HidePointer.Raise();
    Outlined(blue ? lab->blueOutline : lab->orangeOutline, false);
    Show(holdToFill, true);
    lab->PickFlask(blue ? 0 : 1);
    isFlaskHeld = true;
    sequenceStep = blue ? PourBlue : PourOrange;
}

void UI_ScienceLab::FixedUpdate() {
    // isFlaskHeld means that a flask has been picked, and it stays true through a pause. The
    // pointer is therefore checked as well, and a new press anywhere resumes the pour.
    if (isFlaskHeld && PrimaryPointer::Read().held) Hold(eng::Time::fixedDeltaTime());
}

void UI_ScienceLab::Hold(float dt) {
    InteractableScienceLab* lab = _lab.Get();
    if (!isFlaskHeld || !lab) return;
    float limit = 0.f;
    if (sequenceStep == PourBlue)
        limit = 0.5f;
    else if (sequenceStep == PourOrange)
        limit = 1.f;
    else
        return;
    _progress = std::clamp(_progress + kPourRate * dt, 0.f, limit);
    if (eng::Image* f = fill.Get()) f->SetFillAmount(_progress);
    // The lab is updated before Release can run below, because Release reads the amounts left in
    // the flasks.
    lab->UpdateFill(_progress, dt);
    Show(holdToFill, false);
    // A finished pour ends without waiting for the finger to lift; the later lift then finds a
    // waiting step and does nothing.
    if (_progress >= limit) Release();
}

void UI_ScienceLab::Release() {
    InteractableScienceLab* lab = _lab.Get();
    if (!lab) return;
    // The step ends when the flask is empty, not when the bar reaches its limit. If liquid is
    // left, the last branch pauses the pour and the next hold tries again.
    if (sequenceStep == PourBlue && lab->blueFillAmount <= 0.f) {
        isFlaskHeld = false;
        lab->PlaceHeldFlask();
        sequenceStep = WaitOrange;
        PointAt(lab->orangeFlask);
        Outlined(lab->orangeOutline, true);
    } else if (sequenceStep == PourOrange && lab->orangeFillAmount <= 0.f) {
        isFlaskHeld = false;
        lab->PlaceHeldFlask();
        if (eng::SceneObject* bar = fillBar.Get())
            eng::DOScale(bar->transform(), 0.f, kBarHide).SetTarget(bar->transform());
        // No branch here matches this step, so further releases change nothing.
        sequenceStep = Reaction;
    } else if (sequenceStep == PourBlue || sequenceStep == PourOrange) {
        // The pour was interrupted: the flask stays in hand, the hold hint returns and the
        // progress is kept.
        Show(holdToFill, true);
        lab->StopFill();
    }
}

void UI_ScienceLab::Close() {
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_ScienceLab::Reflect(eng::FieldTable<UI_ScienceLab>& f) {
    using T = UI_ScienceLab;
    f.Add("fillBar", &T::fillBar)
        .Add("fill", &T::fill)
        .Add("holdToFill", &T::holdToFill)
        .Add("raycastLayer", &T::raycastLayer, 0);
}

}  // namespace game
