/*
 * Runs the inspection of one student after another. A search click shows the picture chosen by
 * EnableInspection under a camera flash, and a pat-down, with the centre of the view held on an
 * item, fills a timer that ends in OnItemFound. JudgeStudent shows the report card and then the
 * arrest and approve buttons, whose choice leaves through OnStudentInspected. Update eases the
 * camera toward targetFov, which starting and stopping the timer change. Camera and look control
 * are bound by TakePlayer, and without a camera there is neither zoom nor aim.
 */
#include "game/school/UI_HallMonitor.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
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
#include "game/framework/EventManager.h"
#include "game/framework/GameManager.h"
#include "game/framework/UIPanel.h"
#include "game/player/ActivityHandBack.h"
#include "game/player/PlayerAnimator.h"
#include "game/school/InspectionItem.h"
#include "game/school/InteractableHallMonitor.h"

namespace game {

namespace {
constexpr float kFovEase = 3.f;
constexpr float kCardSeconds = 0.25f;
constexpr float kFlashAfter = 1.5f;
constexpr float kFlashSeconds = 0.25f;
constexpr float kPictureHold = 1.5f;
constexpr float kHandBlend = 0.1f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
void ShowButton(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* btn = b.Get()) btn->gameObject().SetActive(on);
}
}  // namespace

void UI_HallMonitor::OnEnable() {
    if (eng::Button* b = arrestBtn.Get()) b->onClick.AddListener(this, &UI_HallMonitor::OnClickArrest);
    if (eng::Button* b = searchBtn.Get()) b->onClick.AddListener(this, &UI_HallMonitor::OnClickSearch);
    if (eng::Button* b = approveBtn.Get()) b->onClick.AddListener(this, &UI_HallMonitor::OnClickApprove);
}

void UI_HallMonitor::OnDisable() {
    for (const auto& ref : {arrestBtn, searchBtn, approveBtn})
        if (eng::Button* b = ref.Get()) b->onClick.RemoveAllListeners();
    // Covers a panel disabled in the middle of a pat-down, when StopTimer has not run.
    _haptics.Stop(*this);
}

eng::Camera* UI_HallMonitor::Camera() const {
    return _playerCam.Get();
}

// Binds the look control once, to the player's body for yaw and the player camera for pitch. Start
// and both movement switches call it, so it works whichever of them comes first.
void UI_HallMonitor::TakePlayer() {
    if (_tookPlayer) return;
    _tookPlayer = true;
    TouchLookAround::Config c;
    c.gate = TouchLookAround::Gate::ReadingAndTurning;
    GameManager* gm = GameManager::Instance();
    if (PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr)
        c.yawTarget = &refs->transform();
    if (eng::Camera* cam = ActivityHandBack::PlayerCamera()) {
        _playerCam = cam;
        c.pitchTarget = &cam->transform();
        // _camFov keeps the resting field of view that StopTimer and Close return to.
        _camFov = targetFov = cam->fieldOfView;
    }
    c.tutorial = tutorial;
    // The switch is saved around Configure and TakeAngles, so binding the player leaves movement
    // as it was set before.
    bool enabled = _look.isMovementEnabled;
    _look.Configure(c);
    _look.TakeAngles();
    _look.isMovementEnabled = enabled;
}

void UI_HallMonitor::Start() {
    if (eng::Button* b = searchBtn.Get()) {
        eng::Transform& t = b->transform();
        // One loop takes 4 seconds: 3 of rest, half a second up to 1.2 and half a second back. It
        // repeats without end.
        eng::Tween::Sequence()
            .AppendInterval(3.f)
            .Append(eng::DOScale(t, 1.2f, 0.5f).SetEase(eng::Ease::OutSine))
            .Append(eng::DOScale(t, 1.f, 0.5f).SetEase(eng::Ease::OutSine))
            .SetLoops(-1)
            .SetTarget(t);
    }
    TakePlayer();
}

void UI_HallMonitor::DisableMovement() {
    TakePlayer();
    _look.DisableMovement();
}

void UI_HallMonitor::EnableMovement() {
    TakePlayer();
    _look.EnableMovement();
    if (_look.tutorialActive) Show(tutorial, true);
}

// The index is only stored here; ScanStudent reads it on the click, so it must be set before the
// search.
void UI_HallMonitor::EnableInspection(int index) {
    itemIndex = index;
    ShowButton(searchBtn, true);
}

void UI_HallMonitor::OnClickSearch() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    ScanStudent();
    InteractableHallMonitor::OnStudentSearch.Raise();
}

void UI_HallMonitor::ScanStudent() {
    ShowButton(searchBtn, false);
    for (const auto& s : scannedItems)
        Show(s, false);
    // An index outside the list leaves all the pictures hidden.
    if (itemIndex >= 0 && itemIndex < static_cast<int>(scannedItems.size()))
        Show(scannedItems[itemIndex], true);
    if (eng::Text* t = studentCount.Get())
        t->SetText("Student " + std::to_string(currentStudent) + "/" + std::to_string(studentTotal));
    eng::Image* f = flash.Get();
    eng::RectTransform* view = scanView.Get();
    if (!f) return;
    eng::Ref<eng::RectTransform> viewRef = view;
    eng::Vector2 home = view ? view->anchoredPosition() : eng::Vector2{0.f};
    eng::Vector3 size = view ? view->transform().localScale() : eng::Vector3{1.f};
    eng::Color c = f->color;
    // Alpha goes to zero before the image is activated, so it cannot appear opaque from an earlier
    // use.
    c.a = 0.f;
    f->color = c;
    f->gameObject().SetActive(true);
    // Counted from the call, the white peaks at 1.5 + 0.25 = 1.75 seconds, and the picture is
    // switched on under it. After a 1.5 second hold it starts sliding home at 3.25 and arrives at
    // 3.75. Refs are captured because either object can go in that time.
    eng::DOFade(*f, 1.f, kFlashSeconds)
        .SetDelay(kFlashAfter)
        .SetTarget(*f)
        .OnComplete([fr = eng::Ref<eng::Image>(f), viewRef, home, size] {
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Camera, 1.f);
            if (eng::Image* img = fr.Get()) eng::DOFade(*img, 0.f, kFlashSeconds).SetTarget(*img);
            eng::RectTransform* v = viewRef.Get();
            if (!v) return;
            v->gameObject().SetActive(true);
            v->SetAnchoredPosition({0.f, 0.f});
            v->transform().SetLocalScale(size * 3.f);
            eng::DOScale(v->transform(), size * 1.15f, kFlashSeconds)
                .SetDelay(kPictureHold)
                .SetTarget(v->transform());
            eng::DOAnchorPos(*v, home, 0.5f).SetDelay(kPictureHold).SetTarget(*v);
        });
}

void UI_HallMonitor::JudgeStudent(bool isStudentGuilty, const std::string& studentName,
                                  const std::string& reportTxt) {
    if (eng::Text* t = studentNameTxt.Get()) t->SetText(studentName);
    if (eng::Text* t = itemNameTxt.Get()) {
        t->SetText(reportTxt);
        t->color = isStudentGuilty ? unsafeTxtColor : safeTxtColor;
    }
    // ScanStudent prints this number, so the count moves on for the next pupil: after a scan that
    // printed Student 1/5, the next prints Student 2/5.
    ++currentStudent;
    eng::Ref<UI_HallMonitor> self = this;
    auto buttons = [self] {
        if (!self) return;
        ShowButton(self->arrestBtn, true);
        ShowButton(self->approveBtn, true);
    };
    eng::Transform* card = reportView.Get();
    // With no card to grow there is no tween to bring up the buttons, so they come at once and a
    // verdict stays possible.
    if (!card) return buttons();
    card->gameObject().SetActive(true);
    card->SetLocalScale(eng::Vector3{0.f});
    eng::DOScale(*card, 1.f, kCardSeconds).SetTarget(*card).OnComplete(buttons);
}

void UI_HallMonitor::Decide(bool arrest) {
    if (eng::Transform* card = reportView.Get()) eng::DOScale(*card, 0.f, kCardSeconds).SetTarget(*card);
    if (eng::RectTransform* v = scanView.Get())
        eng::DOScale(v->transform(), 0.f, kCardSeconds).SetTarget(v->transform());
    // Raised before the buttons are hidden, so one that a listener shows during the call is hidden
    // again below; for the search button this holds on approval only.
    InteractableHallMonitor::OnStudentInspected.Raise(arrest);
    ShowButton(arrestBtn, false);
    ShowButton(approveBtn, false);
    if (!arrest) ShowButton(searchBtn, false);
}

void UI_HallMonitor::OnClickArrest() {
    Decide(true);
}

void UI_HallMonitor::OnClickApprove() {
    Decide(false);
}

void UI_HallMonitor::Update() {
    if (_look.isMovementEnabled) {
        // A still screen holds the pat-down where it is: no zoom, no aim.
        if (!_look.ReadFingers(*this, eng::Input::touches())) return;
    }
    eng::Camera* cam = Camera();
    if (!cam) return;
    // Closes a share of the remaining gap each frame: at 0.02 seconds the share is 0.06, so a gap
    // of 10 degrees shrinks by 0.6. The clamp makes a frame longer than a third of a second land
    // on the target and not overshoot.
    cam->fieldOfView +=
        (targetFov - cam->fieldOfView) * std::clamp(eng::Time::deltaTime() * kFovEase, 0.f, 1.f);
    Aim();
}

// Turning also happens on frames where Update returned early.
void UI_HallMonitor::LateUpdate() {
    _look.Turn(eng::Time::deltaTime());
}

// Casts a ray from the centre of the view and starts, keeps or stops the timer by what it meets.
// Camera() is used unchecked, so call this only after a null check, as Update does. The parent
// lookup lets an item's collider sit on a child object.
void UI_HallMonitor::Aim() {
    eng::Ray ray = Camera()->ViewportPointToRay({0.5f, 0.5f, 0.f});
    eng::RaycastHit hit;
    InspectionItem* seen = nullptr;
    if (eng::Physics::Raycast(ray, hit, kAimDistance, static_cast<uint32_t>(raycastLayer)) && hit.collider)
        seen = hit.collider->gameObject().GetComponentInParent<InspectionItem>();
    if (!seen) {
        itemUnderWatch = nullptr;
        if (_isTimerActive) StopTimer();
        return;
    }
    if (!itemUnderWatch) {
        itemUnderWatch = seen;
        StartTimer();
    } else if (itemUnderWatch != seen) {
        // Sweeping straight to another item keeps the running timer; the one in view at the end is found.
        itemUnderWatch = seen;
    }
}

// Cross-fades both hands to the same state; with no manager, player or animator it does nothing,
// and the timer runs without them.
void UI_HallMonitor::Hands(const char* state) {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    PlayerAnimator* anim = refs ? refs->anim.Get() : nullptr;
    if (!anim) return;
    for (const auto& hand : {anim->animatorRightHand, anim->animatorLeftHand})
        if (eng::Animator* a = hand.Get()) a->CrossFade(state, kHandBlend);
}

void UI_HallMonitor::StartTimer() {
    if (eng::Image* p = pointer.Get()) p->color = eng::Color{0.f, 1.f, 0.f, 1.f};
    if (eng::AudioSource* t = tick.Get()) t->Play();
    Show(timer, true);
    targetFov = kPatDownFov;
    _isTimerActive = true;
    if (eng::Image* fill = fillImage.Get()) {
        eng::Ref<UI_HallMonitor> self = this;
        eng::Tween::Kill(*fill);
        eng::DOFillAmount(*fill, 1.f, kPatDownSeconds).SetTarget(*fill).OnComplete([self] {
            if (!self) return;
            // The item is read before StopTimer, which clears itemUnderWatch. The event goes last,
            // so listeners find the timer already stopped.
            InspectionItem* found = self->itemUnderWatch.Get();
            self->itemUnderWatch = nullptr;
            self->StopTimer();
            if (found) InteractableHallMonitor::OnItemFound.Raise(found);
        });
    }
    _haptics.Start(*this);
    Hands("PatDown");
}

// Ends the pat-down both when the aim is lost and when an item is found. The fill drops to zero,
// so a broken pat-down starts over, while the view is not snapped back: Update eases it to the
// resting value.
void UI_HallMonitor::StopTimer() {
    if (eng::Image* p = pointer.Get()) p->color = eng::Color::White();
    if (eng::AudioSource* t = tick.Get()) t->Stop();
    Show(timer, false);
    targetFov = _camFov;
    if (eng::Image* fill = fillImage.Get()) {
        eng::Tween::Kill(*fill);
        fill->SetFillAmount(0.f);
    }
    _isTimerActive = false;
    itemUnderWatch = nullptr;
    _haptics.Stop(*this);
    Hands("walk");
}

void UI_HallMonitor::StopHaptics() {
    _haptics.Stop(*this);
}

void UI_HallMonitor::Close() {
    // Set at once, because Update cannot ease it back after the panel is gone.
    if (eng::Camera* cam = Camera()) cam->fieldOfView = _camFov;
    UIPanel::CloseOrDestroy(gameObject());
}

void UI_HallMonitor::Reflect(eng::FieldTable<UI_HallMonitor>& f) {
    f.Add("flash", &UI_HallMonitor::flash)
        .Add("scanView", &UI_HallMonitor::scanView)
        .Add("scannedItems", &UI_HallMonitor::scannedItems)
        .Add("studentCount", &UI_HallMonitor::studentCount)
        .Add("timer", &UI_HallMonitor::timer)
        .Add("pointer", &UI_HallMonitor::pointer)
        .Add("fillImage", &UI_HallMonitor::fillImage)
        .Add("tutorial", &UI_HallMonitor::tutorial)
        .Add("arrestBtn", &UI_HallMonitor::arrestBtn)
        .Add("searchBtn", &UI_HallMonitor::searchBtn)
        .Add("approveBtn", &UI_HallMonitor::approveBtn)
        .Add("reportView", &UI_HallMonitor::reportView)
        .Add("studentNameTxt", &UI_HallMonitor::studentNameTxt)
        .Add("itemNameTxt", &UI_HallMonitor::itemNameTxt)
        .Add("safeTxtColor", &UI_HallMonitor::safeTxtColor, eng::Color{0.2f, 0.8f, 0.3f, 1.f})
        .Add("unsafeTxtColor", &UI_HallMonitor::unsafeTxtColor, eng::Color{0.9f, 0.2f, 0.2f, 1.f})
        .Add("tick", &UI_HallMonitor::tick)
        .Add("raycastLayer", &UI_HallMonitor::raycastLayer, 0);
}

}  // namespace game
