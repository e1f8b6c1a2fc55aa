/*
 * Drives a tutorial in which outside calls to MoveNext raise one flag and a coroutine waits for it
 * between steps. Open blocks input, fades in the overlay and starts Tutorial, which runs three
 * pointing steps and hands the fourth to EndPhaseTutorial. A timed MoveNext stores the next
 * highlight position, hides the pointer and mask, and raises the flag after its delay; the step
 * that wakes up reads that position. EndTutorial saves completion, and Hide fades out before Close
 * gives input back.
 */
#include "game/rewards/UI_TutorialCustomization.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/sdk/GameAnalyticsSdk.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/EventManager.h"
#include "game/framework/UserPrefs.h"
#include "game/services/ZelkCoreSDK.h"

namespace game {

namespace {

constexpr float kFadeInSeconds = 0.5f;
constexpr float kTempHideSeconds = 0.3f;
constexpr float kPointerShownScale = 0.023f;
constexpr float kStepPause = 0.2f;
constexpr int kLiftedSortingOrder = 2;
constexpr float kRaycasterDelay = 0.1f;

}  // namespace

bool UI_TutorialCustomization::CanShow() {
    return UserPrefs::GetValue(PrefKey, 0) == 0;
}

void UI_TutorialCustomization::SetCanShow(bool value) {
    // The stored value means "finished", so it is the inverse of the argument: true writes 0 and
    // false writes 1.
    UserPrefs::SetValue(PrefKey, value ? 0 : 1);
}

bool UI_TutorialCustomization::CanShowIncludingInstance() {
    return Instance() && CanShow();
}

void UI_TutorialCustomization::SetOverlayAlpha(float alpha) {
    if (eng::Image* overlay = _overlay.Get()) overlay->color.a = alpha;
}

void UI_TutorialCustomization::Open() {
    EventManager::InputEvents::DisableInput.Raise();
    EventManager::InputEvents::DisableMovement.Raise();
    // The camera is fetched on each opening. If nothing answers it is null, and a timed MoveNext
    // then leaves the previous highlight position in place.
    _camera = eng::Ref<eng::Camera>(EventManager::UI::GetUICamera.Raise().value_or(nullptr));
    if (eng::Canvas* canvas = _canvas.Get()) canvas->worldCamera = _camera;
    if (eng::Image* overlay = _overlay.Get()) overlay->color = eng::Color::Clear();
    // The object must be active before Show, whose callback starts the routine only on an active
    // object.
    gameObject().SetActive(true);
    Show();
}

void UI_TutorialCustomization::Show() {
    eng::Image* overlay = _overlay.Get();
    eng::Ref<UI_TutorialCustomization> self(this);
    auto start = [self] {
        // The overlay may have been destroyed or switched off during the fade-in.
        if (UI_TutorialCustomization* t = self.Get(); t && t->gameObject().activeInHierarchy())
            t->_tutorialRoutine = t->StartRoutine(t->Tutorial());
    };
    if (overlay)
        eng::DOFade(*overlay, kOverlayAlpha, kFadeInSeconds)
            .SetUpdate(true)
            .SetTarget(*this)
            .OnComplete(start);
    else
        eng::Tween::DelayedCall(kFadeInSeconds, start).SetTarget(*this);
}

void UI_TutorialCustomization::MoveNext(float delay, eng::Vector3 position) {
    eng::Camera* camera = _camera.Get();
    eng::Transform* placeholder = _placeholder.Get();
    if (camera && placeholder) {
        // Moves the target to the overlay's depth without shifting it on screen. A target at
        // viewport (0.5, 0.8) and depth 10 becomes (0.5, 0.8, 0.35), which is then turned back
        // into a world point.
        eng::Vector3 viewport = camera->WorldToViewportPoint(position);
        viewport.z = kOverlayDepth;
        placeholder->SetPosition(camera->ViewportToWorldPoint(viewport));
        // The mask and pointer later take this as their own local position, so they need the same
        // parent space as the placeholder.
        _nextMaskPosition = placeholder->localPosition();
    }
    HideTemp();
    eng::Ref<UI_TutorialCustomization> self(this);
    ShowTemp(delay, [self] {
        if (UI_TutorialCustomization* t = self.Get()) t->MoveNext();
    });
}

void UI_TutorialCustomization::MoveNext(float delay, const eng::Transform& target) {
    // Buttons anchored by a corner have their pivot there; the highlight belongs on the middle.
    const auto* rect = dynamic_cast<const eng::RectTransform*>(&target);
    MoveNext(delay, rect ? rect->GetWorldCenter() : target.position());
}

void UI_TutorialCustomization::HideTemp() {
    _hideSequence.Kill();
    _hideSequence = eng::Tween::Sequence();
    // Joined tweens run side by side; a part that isn't assigned is left out.
    if (eng::Transform* pointer = _handPointer.Get())
        _hideSequence.Join(eng::DOScale(*pointer, 0.f, kTempHideSeconds));
    if (eng::Transform* mask = _mask.Get()) _hideSequence.Join(eng::DOScale(*mask, 0.f, kTempHideSeconds));
    if (eng::Image* overlay = _overlay.Get())
        _hideSequence.Join(eng::DOFade(*overlay, 0.f, kTempHideSeconds));
    _hideSequence.SetUpdate(true).SetTarget(*this);
}

void UI_TutorialCustomization::ShowTemp(float delay, std::function<void()> onComplete) {
    // Stopping the earlier sequence also drops its pending callback, so two timed advances in
    // quick succession raise the flag once, after the later delay.
    _showSequence.Kill();
    eng::Ref<UI_TutorialCustomization> self(this);
    _showSequence = eng::Tween::Sequence();
    // After the delay the pointer and overlay come back at once, without a fade. The mask stays at
    // scale 0 until the next PointStep calls ScaleTo.
    _showSequence.AppendInterval(delay)
        .AppendCallback([self, onComplete] {
            UI_TutorialCustomization* t = self.Get();
            if (!t) return;
            if (eng::Transform* pointer = t->_handPointer.Get())
                pointer->SetLocalScale(eng::Vector3{kPointerShownScale});
            t->SetOverlayAlpha(kOverlayAlpha);
            if (onComplete) onComplete();
        })
        .SetUpdate(true)
        .SetTarget(*this);
}

void UI_TutorialCustomization::AddOverriddenCanvas(eng::Button* button) {
    if (!button) {
        eng::sdk::GameAnalyticsSdk::AddErrorEvent(eng::sdk::ErrorSeverity::Error,
                                                  "Error:UICustomization:AddOverridenCan");
        return;
    }
    // One button is lifted at a time: the previous one loses its canvas, while lifting the same
    // button again keeps it.
    if (eng::Button* last = _lastHighlightedButton.Get(); last && last != button)
        RemoveOverriddenCanvas(last);
    _lastHighlightedButton = eng::Ref<eng::Button>(button);
    eng::SceneObject& object = button->gameObject();
    eng::Canvas* canvas = object.GetComponent<eng::Canvas>();
    if (!canvas) canvas = object.AddComponent<eng::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingOrder = kLiftedSortingOrder;
    eng::Ref<UI_TutorialCustomization> self(this);
    eng::Ref<eng::Button> target(button);
    eng::Tween::DelayedCall(kRaycasterDelay, [self, target] {
        UI_TutorialCustomization* t = self.Get();
        eng::Button* b = target.Get();
        // Within the 0.1 seconds another button may have been lifted or the tutorial ended; the
        // old button must not get a raycaster after its canvas was removed.
        if (!t || !b || t->_lastHighlightedButton.Get() != b) return;
        eng::GraphicRaycaster* raycaster = b->gameObject().GetComponent<eng::GraphicRaycaster>();
        if (!raycaster) raycaster = b->gameObject().AddComponent<eng::GraphicRaycaster>();
        t->_buttonGraphicRaycaster = eng::Ref<eng::GraphicRaycaster>(raycaster);
        // Touches stay off until PointStep turns them on. The step must therefore come after this
        // delayed call, which would otherwise switch them off again.
        t->SetGraphicRaycaster(false);
    }).SetTarget(*this);
}

void UI_TutorialCustomization::RemoveOverriddenCanvas(eng::Button* button) {
    if (!button) return;
    eng::SceneObject& object = button->gameObject();
    // The raycaster goes before the canvas because it works on the canvas of the same object.
    if (auto* raycaster = object.GetComponent<eng::GraphicRaycaster>())
        eng::World::Current().Destroy(raycaster);
    if (auto* canvas = object.GetComponent<eng::Canvas>()) eng::World::Current().Destroy(canvas);
    _buttonGraphicRaycaster = {};
}

void UI_TutorialCustomization::SetGraphicRaycaster(bool on) {
    // Does nothing until the delayed call in AddOverriddenCanvas has stored a raycaster.
    if (eng::GraphicRaycaster* raycaster = _buttonGraphicRaycaster.Get()) raycaster->SetEnabled(on);
}

void UI_TutorialCustomization::ScaleTo(float scale) {
    _maskScaleTween.Kill();
    if (eng::Transform* mask = _mask.Get())
        _maskScaleTween = eng::DOScale(*mask, scale, kTempHideSeconds).SetUpdate(true).SetTarget(*this);
}

void UI_TutorialCustomization::MoveTo(eng::Vector3 position, bool instant) {
    _maskPositionTween.Kill();
    eng::Transform* mask = _mask.Get();
    if (!mask) return;
    if (instant)
        mask->SetLocalPosition(position);
    else
        _maskPositionTween = eng::DOLocalMove(*mask, position, 0.5f).SetUpdate(true).SetTarget(*this);
}

void UI_TutorialCustomization::PointerMoveTo(eng::Vector3 position, bool instant) {
    _pointerPositionTween.Kill();
    eng::Transform* pointer = _handPointer.Get();
    if (!pointer) return;
    if (instant) {
        pointer->SetLocalPosition(position);
        // After a jump the hand starts rocking at once; after a glide it waits until the pointer
        // arrives.
        PointAnim();
        return;
    }
    eng::Ref<UI_TutorialCustomization> self(this);
    _pointerPositionTween =
        eng::DOLocalMove(*pointer, position, 0.5f).SetUpdate(true).SetTarget(*this).OnComplete([self] {
            if (UI_TutorialCustomization* t = self.Get()) t->PointAnim();
        });
}

void UI_TutorialCustomization::PointAnim() {
    _pointTween.Kill();
    eng::Transform* icon = _handPointerIcon.Get();
    if (!icon) return;
    // Restarting from zero rotation keeps the swing the same when the previous one was stopped
    // midway.
    icon->SetLocalRotation(eng::QuaternionIdentity());
    // Rocks between 0 and -20 degrees without end: one second out and one back, on unscaled time.
    _pointTween = eng::DOLocalRotate(*icon, {0.f, 0.f, -20.f}, 1.f)
                      .SetLoops(-1, eng::LoopType::Yoyo)
                      .SetEase(eng::Ease::InOutQuad)
                      .SetUpdate(true)
                      .SetTarget(*this);
}

void UI_TutorialCustomization::PointStep(const char* designEvent, int sound, float scale,
                                         eng::Vector3 pointerOffset, bool animated) {
    ZelkCoreSDK::LogDesignEvent(designEvent);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(static_cast<SoundEffect>(sound), 1.f);
    ScaleTo(scale);
    // The position comes from the latest timed MoveNext; the plain MoveNext leaves it unchanged,
    // so the step would point at the former place. An animated step glides there, the others jump.
    MoveTo(_nextMaskPosition, !animated);
    // The hand sits beside the highlight. With the mask at (0.10, 0.05) and the second step's
    // offset (0.04, -0.01), it goes to (0.14, 0.04).
    PointerMoveTo(_nextMaskPosition + pointerOffset, !animated);
    SetGraphicRaycaster(true);
}

eng::Routine UI_TutorialCustomization::WaitForMoveNext() {
    // The flag is polled, so an advance raised before the wait begins is not lost, but two raised
    // before it count as one.
    std::function<bool()> advanced = [this] { return _moveNext; };
    co_await eng::Until(advanced);
}

eng::Routine UI_TutorialCustomization::Tutorial() {
    ZelkCoreSDK::LogDesignEvent("Gameplay:Tutorial:Customization:Begin");
    co_await WaitForMoveNext();
    // Each waiter clears the flag itself; left set, it would let the next wait return at once and
    // skip a step.
    _moveNext = false;
    co_await eng::RealSeconds(kStepPause);
    PointStep("Gameplay:Tutorial:Customization:Start:1", static_cast<int>(SoundEffect::PopupOpen),
              34.f / 3000.f, {0.01f, -0.01f, 0.f}, true);
    co_await WaitForMoveNext();
    _moveNext = false;
    PointStep("Gameplay:Tutorial:Customization:Start:2", static_cast<int>(SoundEffect::SpecialOffer), 0.02f,
              {0.04f, -0.01f, 0.f}, false);
    co_await WaitForMoveNext();
    _moveNext = false;
    PointStep("Gameplay:Tutorial:Customization:Start:3", static_cast<int>(SoundEffect::SpecialOffer),
              1.f / 30.f, {0.03f, -0.02f, 0.f}, false);
    co_await WaitForMoveNext();
    _moveNext = false;
    // Set before the end phase starts, so that a later AbortTutorial doesn't start a second one.
    _endPhaseStarted = true;
    _endPhaseRoutine = StartRoutine(EndPhaseTutorial());
}

// A routine of its own, so that AbortTutorial can enter it directly from an earlier step. It waits
// for one more advance after pointing, then finishes.
eng::Routine UI_TutorialCustomization::EndPhaseTutorial() {
    PointStep("Gameplay:Tutorial:Customization:Start:4", static_cast<int>(SoundEffect::WhackAToy), 0.01f,
              {0.01f, 0.f, 0.f}, false);
    co_await WaitForMoveNext();
    _moveNext = false;
    co_await eng::RealSeconds(kStepPause);
    EndTutorial();
    eng::Log::Info("Zelk >> Tutorial : Complete");
    ZelkCoreSDK::LogDesignEvent("Gameplay:Tutorial:Customization:Finish");
}

void UI_TutorialCustomization::AbortTutorial() {
    // The step routine stops here, so the end phase alone takes the next advance (the close button).
    if (_tutorialRoutine) StopRoutine(_tutorialRoutine);
    _tutorialRoutine = {};
    // An end phase already begun is left to run, and an inactive object starts no routine.
    if (_endPhaseStarted || !gameObject().activeInHierarchy()) return;
    _endPhaseStarted = true;
    // Drops an advance the stopped routine had not used yet; the end phase would otherwise take it
    // and finish without waiting for the player.
    _moveNext = false;
    _endPhaseRoutine = StartRoutine(EndPhaseTutorial());
}

void UI_TutorialCustomization::EndTutorial() {
    // Saved before the fade-out, so leaving during the animation doesn't bring the tutorial back.
    SetCanShow(false);
    if (_tutorialRoutine) StopRoutine(_tutorialRoutine);
    _tutorialRoutine = {};
    Hide();
    if (eng::Button* last = _lastHighlightedButton.Get()) RemoveOverriddenCanvas(last);
    _lastHighlightedButton = {};
}

void UI_TutorialCustomization::Hide() {
    _hideSequence.Kill();
    // A pending show would bring the pointer and overlay back in the middle of the fade-out.
    _showSequence.Kill();
    eng::Ref<UI_TutorialCustomization> self(this);
    _hideSequence = eng::Tween::Sequence();
    if (eng::Transform* pointer = _handPointer.Get()) _hideSequence.Join(eng::DOScale(*pointer, 0.f, 0.3f));
    if (eng::Transform* mask = _mask.Get()) _hideSequence.Join(eng::DOScale(*mask, 0.f, 0.5f));
    if (eng::Image* overlay = _overlay.Get()) _hideSequence.Join(eng::DOFade(*overlay, 0.f, 0.5f));
    // Appended steps follow the longest joined tween, so Close runs after 0.5 seconds, not when
    // the pointer's 0.3 seconds are over.
    _hideSequence.AppendInterval(0.f)
        .AppendCallback([self] {
            if (UI_TutorialCustomization* t = self.Get()) t->Close();
        })
        .SetUpdate(true)
        .SetTarget(*this);
}

void UI_TutorialCustomization::Close() {
    gameObject().SetActive(false);
    // Undoes the two blocks Open placed; input stays off until this runs.
    EventManager::InputEvents::EnableInput.Raise();
    EventManager::InputEvents::EnableMovement.Raise();
}

void UI_TutorialCustomization::OnDestroy() {
    // A lifted button outlives the overlay; it goes back under the panel's sorting.
    if (eng::Button* last = _lastHighlightedButton.Get()) RemoveOverriddenCanvas(last);
}

void UI_TutorialCustomization::Reflect(eng::FieldTable<UI_TutorialCustomization>& f) {
    // Lists the references set up with the object; the camera, the flags and the highlighted
    // button are filled in while the tutorial runs.
    f.Add("_overlay", &UI_TutorialCustomization::_overlay)
        .Add("_mask", &UI_TutorialCustomization::_mask)
        .Add("_handPointer", &UI_TutorialCustomization::_handPointer)
        .Add("_handPointerIcon", &UI_TutorialCustomization::_handPointerIcon)
        .Add("_placeholder", &UI_TutorialCustomization::_placeholder)
        .Add("_canvas", &UI_TutorialCustomization::_canvas);
}

}  // namespace game
