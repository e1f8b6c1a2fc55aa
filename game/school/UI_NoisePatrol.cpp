/*
 * Runs the viewfinder panel: each frame Update passes the touches to the finger look and
 * LateUpdate applies the turn. A tap on the capture button locks the look, hides the button and
 * raises the capture event; Flash, called from outside, unlocks the look once the photo flash has
 * faded. ShowTag counts the catches and learns through a callback that the bell has rung.
 * ClosePanel marks the panel as closing, so a late HideInteraction changes nothing.
 */
#include "game/school/UI_NoisePatrol.h"

#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/GameManager.h"
#include "game/framework/UIPanel.h"
#include "game/player/ActivityHandBack.h"
#include "game/school/CatchTally.h"
#include "game/school/NoisePatrol.h"

namespace game {

namespace {
constexpr float kPulseAfter = 3.f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 0.5f;
const eng::Color kGreen{0.f, 1.f, 0.f, 1.f};

void ShowButton(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* btn = b.Get()) btn->gameObject().SetActive(on);
}
}  // namespace

void UI_NoisePatrol::OnEnable() {
    if (eng::Button* b = interactionBtn.Get()) b->onClick.AddListener(this, &UI_NoisePatrol::OnClickCapture);
}

void UI_NoisePatrol::OnDisable() {
    if (eng::Button* b = interactionBtn.Get()) b->onClick.RemoveAllListeners();
}

void UI_NoisePatrol::Start() {
    if (eng::Button* b = interactionBtn.Get()) {
        eng::Transform& t = b->transform();
        // Draws the eye to the button in an endless loop of 4 s: 3 s of rest, 0.5 s up to 1.2
        // times its size and 0.5 s back.
        eng::Tween::Sequence()
            .AppendInterval(kPulseAfter)
            .Append(eng::DOScale(t, kPulseScale, kPulseSeconds).SetEase(eng::Ease::OutSine))
            .Append(eng::DOScale(t, 1.f, kPulseSeconds).SetEase(eng::Ease::OutSine))
            .SetLoops(-1)
            .SetTarget(t);
    }
    TouchLookAround::Config c;
    GameManager* gm = GameManager::Instance();
    // Yaw turns the player object and pitch turns the camera, so each target is looked up
    // separately and stays unset if its owner is not found.
    if (PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr)
        c.yawTarget = &refs->transform();
    if (eng::Camera* cam = ActivityHandBack::PlayerCamera()) c.pitchTarget = &cam->transform();
    c.gate = TouchLookAround::Gate::ReadingOnly;
    c.tutorial = tutorial;
    c.guideline = guideline;
    _look.Configure(c);
    _look.TakeAngles();
}

void UI_NoisePatrol::Update() {
    // The lock is copied before the touches are read, so a capture stops the look from the next
    // read on.
    _look.isMovementEnabled = !movementLocked;
    _look.ReadFingers(*this, eng::Input::touches());
}

void UI_NoisePatrol::LateUpdate() {
    _look.Turn(eng::Time::deltaTime());
}

void UI_NoisePatrol::ShowInteraction() {
    ShowButton(interactionBtn, true);
    if (eng::Image* c = crosshair.Get()) c->color = kGreen;
}

void UI_NoisePatrol::HideInteraction() {
    // Once the panel is closing, the button and the crosshair keep their last look.
    if (_closing) return;
    ShowButton(interactionBtn, false);
    if (eng::Image* c = crosshair.Get()) c->color = eng::Color::White();
}

void UI_NoisePatrol::ShowCameraView(bool on) {
    if (eng::SceneObject* v = cameraView.Get()) v->SetActive(on);
}

void UI_NoisePatrol::OnClickCapture() {
    // Within this class only Flash clears the lock, so each capture has to be followed by a Flash
    // or the fingers stay ignored.
    movementLocked = true;
    ShowButton(interactionBtn, false);
    NoisePatrol::OnCapture.Raise();
}

void UI_NoisePatrol::Flash() {
    eng::Ref<UI_NoisePatrol> self = this;
    eng::Image* f = flashImage.Get();
    if (!f) {
        // With no flash image there is no fade to wait for, so the look is given back at once.
        movementLocked = false;
        return;
    }
    eng::Color c = f->color;
    c.a = 0.f;
    f->color = c;
    f->gameObject().SetActive(true);
    // Stops a flash that is still running, so that two fades do not drive the same alpha.
    eng::Tween::Kill(*f);
    eng::Tween::Sequence()
        .Append(eng::DOFade(*f, 1.f, kFlashSeconds))
        .Append(eng::DOFade(*f, 0.f, kFlashSeconds))
        .SetUpdate(true)
        .SetTarget(*f)
        .OnComplete([self] {
            // The look returns after both fades, 0.25 s + 0.25 s = 0.5 s; the panel may be gone by
            // then, hence the check.
            if (self) self->movementLocked = false;
        });
}

void UI_NoisePatrol::ShowTag() {
    caughtCount += 1.f;
    eng::Ref<UI_NoisePatrol> self = this;
    // The count was raised first, so the first catch is passed as 1 against the default target of
    // 3.
    CatchTally{fillBar, caughtTag, caughtTxt, bell}.Show(caughtCount, targetCatches, [self] {
        if (self) self->_bellRang = true;
    });
}

void UI_NoisePatrol::ClosePanel() {
    _closing = true;
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_NoisePatrol::Reflect(eng::FieldTable<UI_NoisePatrol>& f) {
    using T = UI_NoisePatrol;
    f.Add("caughtTag", &T::caughtTag)
        .Add("caughtTxt", &T::caughtTxt)
        .Add("fillBar", &T::fillBar)
        .Add("bell", &T::bell)
        .Add("flashImage", &T::flashImage)
        .Add("interactionBtn", &T::interactionBtn)
        .Add("cameraView", &T::cameraView)
        .Add("guideline", &T::guideline)
        .Add("tutorial", &T::tutorial)
        .Add("crosshair", &T::crosshair)
        .Add("targetCatches", &T::targetCatches, 3.f);
}

}  // namespace game
