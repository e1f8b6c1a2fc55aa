/*
 * Runs an exam in which the player catches cheating pupils by keeping the view on them. A matching
 * task arms the trigger; StartTest then lists the task's pupils in cheaters, and PlacePlayer and
 * OpenPanel follow after a delay. From there two loops share cheaters and studentUnderWatch:
 * CheatingRoutine redraws who cheats, while Update eases the zoom and probes the centre of the
 * view. A full ring leads through Catch to ShowCatch, which counts, and the last catch leads to
 * EndTest. From the panel step on, StopExam runs before the frame lets the player go.
 */
#include "game/school/InteractableCheatCatch.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/framework/GameManager.h"
#include "game/framework/UIPanel.h"
#include "game/interaction/HintOutline.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/Task.h"
#include "game/school/UI_CheatCatch.h"

namespace game {

namespace {
constexpr float kPitchTo = 12.f;
constexpr float kPitchSeconds = 0.25f;
constexpr float kFadeSeconds = 2.f;
constexpr float kPlaceAt = 1.f;
constexpr float kBlend = 0.05f;
constexpr float kPatrolAfterCatch = 3.f;
constexpr float kPatrolDelay = 0.05f;
constexpr float kShowCatchAfter = 0.4f;
constexpr float kCaughtFaceSeconds = 3.f;
constexpr float kFovEase = 3.f;
constexpr int kCheatingDraw = 1;
constexpr int kDrawsTo = 4;
constexpr size_t kRightPoses = 2;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}

void Pose(InteractableStudent& s, const std::string& upperBody) {
    if (AI_Animator* a = s.animator()) a->SetUpperBody(upperBody, kBlend);
}
}  // namespace

// Rolls once per pupil, then repairs a result without cheaters. With three pupils and an even
// draw, nobody cheats in 27 of 64 rolls, so the fallback is common and the first pupil cheats more
// often than the others. A count of zero gives an empty vector.
std::vector<bool> InteractableCheatCatch::Reroll(size_t count, const RandomSource& random) {
    std::vector<bool> cheating(count, false);
    for (size_t i = 0; i < count; ++i)
        cheating[i] = random(0, kDrawsTo) == kCheatingDraw;
    // There must always be someone to catch.
    if (count > 0 && std::ranges::none_of(cheating, [](bool c) { return c; })) cheating[0] = true;
    return cheating;
}

void InteractableCheatCatch::Awake() {
    BaseInteractable::Awake();
    // A source set before Awake is kept, so the draws can come from a fixed sequence instead.
    if (!random) random = [](int lo, int hi) { return eng::Random::Range(lo, hi); };
    Arm(false);
    ShowTests(false);
}

void InteractableCheatCatch::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractableCheatCatch::OnTaskActivated);
}

void InteractableCheatCatch::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &InteractableCheatCatch::OnTaskActivated);
    EventManager::UI::OnUIClose.Detach(this, &InteractableCheatCatch::OnPanelClosed);
}

void InteractableCheatCatch::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

void InteractableCheatCatch::ShowTests(bool on) {
    for (const auto& t : tests)
        Show(t, on);
}

void InteractableCheatCatch::OnTaskActivated(std::shared_ptr<Task> task) {
    // An activation during an exam is ignored, because it would clear the pupils being watched and
    // arm the trigger again.
    if (!task || task->taskMiniGameType != testType || running()) return;
    _thisTask = std::move(task);
    cheaters.clear();
    Arm(true);
}

void InteractableCheatCatch::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || running()) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

// A null student never matches; otherwise it would find a pupil whose own reference has emptied.
// The result points into cheaters and is good only until that vector changes.
const InteractableCheatCatch::Pupil* InteractableCheatCatch::FindPupil(
    const InteractableStudent* student) const {
    auto it =
        std::ranges::find_if(cheaters, [&](const Pupil& p) { return student && p.student.Get() == student; });
    return it == cheaters.end() ? nullptr : &*it;
}

void InteractableCheatCatch::IdleInteraction(IPickable* pickable) {
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    BaseInteractable::IdleInteraction(pickable);
    StartTest();
}

void InteractableCheatCatch::StartTest() {
    _caughtCheaters = 0;
    cheaters.clear();
    if (_thisTask) {
        for (const TaskAi& who : _thisTask->taskCharacters) {
            InteractableStudent* s = AIManager::Lookup(pupils, who.character);
            // Nobody answering, or a role listed twice, would leave a pupil that can never be caught.
            if (!s || FindPupil(s)) continue;
            // The size is read before the push, so five accepted pupils get right, right, left,
            // left, left. Skipped characters take no place in this order.
            cheaters.push_back({s, false, cheaters.size() < kRightPoses ? "Cheat-Right" : "Cheat-Left"});
            Pose(*s, "Writing");
            if (AI_ItemRefrences* items = s->items()) items->EnableItem(ItemType::Pencil);
        }
    }
    // Caught pupils leave the exam, so with two pupils the goal drops to two; a fixed three could
    // not be reached.
    _catchesNeeded = std::min(kCatchesToEnd, static_cast<int>(cheaters.size()));
    Arm(false);
    _frame.TakeOverPlayer(true);
    if (cheaters.empty()) return _frame.Abandon("any pupil of its task");
    _isTestActive = true;
    eng::Camera* cam = ActivityHandBack::PlayerCamera();
    if (!cam) return _frame.Abandon("the player camera");
    testCamera = cam;
    // Both values start equal, so Update leaves the view alone until StartWatch sets another
    // target.
    _camFov = targetFov = cam->fieldOfView;
    eng::DOLocalRotate(cam->transform(), {kPitchTo, 0.f, 0.f}, kPitchSeconds);
    EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
    eng::Ref<InteractableCheatCatch> self = this;
    // The move comes 1 s after the fade was raised with 2 s, midway through it. The lambda tests
    // its Ref because the component may be gone by then.
    eng::Tween::DelayedCall(kPlaceAt, [self] {
        if (self) self->PlacePlayer();
    }).SetTarget(*this);
}

// Notes where the player stood before the jump, because OnPanelClosed and EndTest both put the
// player back there.
void InteractableCheatCatch::PlacePlayer() {
    if (eng::Transform* root = PlayerRoot()) {
        _plyrPosOrg = root->position();
        _plyrRotOrg = root->eulerAngles();
        if (eng::Transform* spot = interactionPos.Get())
            root->SetPositionAndRotation(spot->position(), spot->rotation());
    }
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    EventManager::Tasks::StartTaskMiniGame.Raise(_thisTask);
    Show(zone, false);
    OpenPanel();
}

void InteractableCheatCatch::OpenPanel() {
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_CheatCatch, CanvasType::ScreenSpace).value_or(nullptr);
    UI_CheatCatch* panel = opened ? opened->GetComponent<UI_CheatCatch>() : nullptr;
    if (!panel) {
        if (opened) UIPanel::CloseOrDestroy(*opened);
        StopExam();
        return _frame.Abandon("the panel UI_CheatCatch");
    }
    _uiPanel = panel;
    EventManager::UI::OnUIClose.Attach(this, &InteractableCheatCatch::OnPanelClosed);
    testRoutine = StartRoutine(CheatingRoutine());
}

// The notification does not say which panel closed, so an existing panel counts only once its
// UIPanel has reported, while a vanished one counts at once. EndTest detaches this handler first,
// so its own ClosePanel is not taken for backing out.
void InteractableCheatCatch::OnPanelClosed() {
    UI_CheatCatch* panel = _uiPanel.Get();
    UIPanel* own = panel ? panel->gameObject().GetComponent<UIPanel>() : nullptr;
    if (!running() || (panel && (!own || !own->reported()))) return;
    EventManager::UI::OnUIClose.Detach(this, &InteractableCheatCatch::OnPanelClosed);
    _uiPanel = nullptr;
    StopExam();
    if (eng::Transform* root = PlayerRoot())
        root->SetPositionAndRotation(_plyrPosOrg, eng::Euler(_plyrRotOrg));
    _frame.Abandon("the panel UI_CheatCatch, closed during the exam,");
}

// Sends the pupils still listed back to patrol. Caught ones have left the list and get their
// patrol from the delayed call in Catch.
void InteractableCheatCatch::StopExam() {
    _isTestActive = false;
    ShowTests(false);
    if (testRoutine) StopRoutine(testRoutine);
    testRoutine = {};
    StopWatch();
    for (Pupil& p : cheaters)
        if (InteractableStudent* s = p.student.Get()) {
            if (AI_ItemRefrences* items = s->items()) items->DisableAllItems();
            s->StartPatrolForcefully(kPatrolDelay);
        }
    cheaters.clear();
    // Set at once, because Update no longer eases the view when _isTestActive is false.
    if (eng::Camera* cam = testCamera.Get()) cam->fieldOfView = _camFov;
}

eng::Routine InteractableCheatCatch::CheatingRoutine() {
    ShowTests(true);
    co_await eng::Seconds(kFirstRerollAfter);
    // Draws fall at 2 s, 4.5 s, 7 s and so on. One skipped for a watch is not made up; the next
    // chance is 2.5 s later.
    for (;;) {
        if (_caughtCheaters >= _catchesNeeded) co_return;
        // A pupil under watch must not stop cheating under the player's eyes.
        if (!studentUnderWatch) RerollCheaters();
        co_await eng::Seconds(kRerollEvery);
    }
}

void InteractableCheatCatch::RerollCheaters() {
    std::vector<bool> draw = Reroll(cheaters.size(), random);
    for (size_t i = 0; i < cheaters.size(); ++i) {
        Pupil& p = cheaters[i];
        p.cheating = draw[i];
        if (InteractableStudent* s = p.student.Get()) Pose(*s, p.cheating ? p.animKey : "Writing");
    }
}

void InteractableCheatCatch::Update() {
    if (!_isTestActive) return;
    eng::Camera* cam = testCamera.Get();
    if (!cam) return;
    // Closes a share of the remaining gap: a 0.02 s frame gives 0.06, so going from 60 to 35
    // starts with a step of 1.5. The clamp keeps a frame longer than a third of a second from
    // overshooting.
    cam->fieldOfView +=
        (targetFov - cam->fieldOfView) * std::clamp(eng::Time::deltaTime() * kFovEase, 0.f, 1.f);
    if (_uiPanel) Watch();
}

// Compares the student hit with the one under watch. Hitting something that belongs to no student
// ends a watch. A caught pupil is no longer in cheaters, so FindPupil gives null and no new watch
// can start on it.
void InteractableCheatCatch::Watch() {
    eng::Ray ray = testCamera->ViewportPointToRay({0.5f, 0.5f, 0.f});
    eng::RaycastHit hit;
    if (!eng::Physics::SphereCast(ray, kProbeRadius, hit, kProbeDistance,
                                  static_cast<uint32_t>(raycastLayer)))
        return;
    InteractableStudent* seen =
        hit.collider ? hit.collider->gameObject().GetComponentInParent<InteractableStudent>() : nullptr;
    const Pupil* pupil = FindPupil(seen);
    InteractableStudent* watched = studentUnderWatch.Get();
    if (!seen) {
        if (_isTimerActive) StopWatch();
        return;
    }
    if (!watched) {
        if (pupil && pupil->cheating) StartWatch(*seen);
        return;
    }
    // No need to ask again whether this pupil cheats: redraws are held back while a watch is on.
    if (seen == watched) return;
    // Sweeping from one cheater straight to another keeps the ring's progress.
    if (pupil && pupil->cheating)
        studentUnderWatch = seen;
    else
        StopWatch();
}

void InteractableCheatCatch::StartWatch(InteractableStudent& student) {
    studentUnderWatch = &student;
    if (eng::AudioSource* t = tick.Get()) t->Play();
    targetFov = kWatchFov;
    _isTimerActive = true;
    if (eng::Image* ring = _uiPanel ? _uiPanel->fillImage.Get() : nullptr) {
        eng::Ref<InteractableCheatCatch> self = this;
        // Targeting the ring lets StopWatch kill this fill when the view leaves the pupil. Its
        // completion is the only way to Catch.
        eng::DOFillAmount(*ring, 1.f, kWatchSeconds).SetTarget(*ring).OnComplete([self] {
            if (self) self->Catch();
        });
    }
    _haptics.Start(*this);
}

void InteractableCheatCatch::StopWatch() {
    if (eng::AudioSource* t = tick.Get()) t->Stop();
    targetFov = _camFov;
    if (eng::Image* ring = _uiPanel ? _uiPanel->fillImage.Get() : nullptr) {
        eng::Tween::Kill(*ring);
        ring->SetFillAmount(0.f);
    }
    _isTimerActive = false;
    studentUnderWatch = nullptr;
    _haptics.Stop(*this);
}

void InteractableCheatCatch::Catch() {
    // Read only when the ring is full, so 2 s on one cheater and 1 s on the next catches the next.
    // The copy stays usable after StopWatch clears the member.
    eng::Ref<InteractableStudent> caught = studentUnderWatch;
    if (!caught) {
        eng::Log::Error("Error");
        return;
    }
    // Timed from the full ring: the catch shows at 0.4 s and the patrol starts at 3 s. After the
    // last catch EndTest is due at 0.4 + 2.5 = 2.9 s, just before that.
    eng::Tween::DelayedCall(kPatrolAfterCatch, [caught] {
        if (caught) caught->StartPatrolForcefully(kPatrolDelay);
    }).SetTarget(*this);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Whistle, 1.f);
    eng::Ref<InteractableCheatCatch> self = this;
    eng::Tween::DelayedCall(kShowCatchAfter, [self, caught] {
        if (self) self->ShowCatch(caught);
    }).SetTarget(*this);
}

void InteractableCheatCatch::ShowCatch(eng::Ref<InteractableStudent> caught) {
    // The exam may have been abandoned during the 0.4 s wait.
    if (!running()) return;
    if (InteractableStudent* s = caught.Get()) {
        s->GiveExpression(Expression::Anger, ExpressionSounds::Failure, kCaughtFaceSeconds);
        if (AI_Animator* a = s->animator()) {
            a->CrossFadeState("Movement");
            a->SetUpperBody("Caught", 0.f);
        }
        eng::Transform& t = s->transform();
        eng::Vector3 p = t.position();
        t.SetPosition({p.x, caughtHeight, p.z});
        eng::Vector3 e = t.eulerAngles();
        eng::DORotate(t, {0.f, e.y, e.z}, 0.01f);
    }
    if (UI_CheatCatch* panel = _uiPanel.Get()) panel->ShowTag();
    std::erase_if(cheaters, [&](const Pupil& p) { return p.student == caught; });
    ++_caughtCheaters;
    StopWatch();
    if (_caughtCheaters < _catchesNeeded || !_isTestActive) return;
    // Cleared here and not first in EndTest, so that Update stops probing at once and another
    // pending ShowCatch cannot schedule a second end.
    _isTestActive = false;
    eng::Ref<InteractableCheatCatch> self = this;
    eng::Tween::DelayedCall(kEndAfterLastCatch, [self] {
        if (self) self->EndTest();
    }).SetTarget(*this);
}

void InteractableCheatCatch::EndTest() {
    if (!running()) return;
    EventManager::UI::OnUIClose.Detach(this, &InteractableCheatCatch::OnPanelClosed);
    StopExam();
    eng::Ref<InteractableCheatCatch> self = this;
    _frame.HandBack(
        InteractionTarget::CheatCatch_End,
        [self] {
            if (!self) return;
            if (UI_CheatCatch* panel = self->_uiPanel.Get()) panel->ClosePanel();
            self->_uiPanel = nullptr;
        },
        [self] {
            if (!self) return;
            if (eng::Transform* root = PlayerRoot()) {
                root->SetPosition(self->_plyrPosOrg);
                root->SetEulerAngles(self->_plyrRotOrg);
            }
            if (eng::AudioSource* t = self->tick.Get()) t->Stop();
            if (eng::Camera* cam = self->testCamera.Get()) cam->fieldOfView = self->_camFov;
        });
}

// The values given for testType, raycastLayer and caughtHeight equal the initialisers in the
// header, so change both together.
void InteractableCheatCatch::Reflect(eng::FieldTable<InteractableCheatCatch>& f) {
    f.Add("pupils", &InteractableCheatCatch::pupils)
        .Add("testType", &InteractableCheatCatch::testType, TaskMiniGameType::CheatCatch)
        .Add("trigger", &InteractableCheatCatch::trigger)
        .Add("zone", &InteractableCheatCatch::zone)
        .Add("interactionPos", &InteractableCheatCatch::interactionPos)
        .Add("tests", &InteractableCheatCatch::tests)
        .Add("tick", &InteractableCheatCatch::tick)
        .Add("raycastLayer", &InteractableCheatCatch::raycastLayer, 0)
        .Add("caughtHeight", &InteractableCheatCatch::caughtHeight, -0.328f);
}

}  // namespace game
