/*
 * Runs the duty as a chain of delayed calls. StartPatrol gathers the pupils and takes the player
 * over, PlacePlayer moves the player and opens the panel, then MakeNoise, Capture, Caught and
 * AfterCatch repeat until enough pupils are caught and End hands control back. Meanwhile Update
 * eases zoom and volume towards their goals, and Watch sets those goals from what the middle of
 * the view hits. allStudents holds the pupils still to be caught, _isInspecting gates the steps of
 * the search, and _capturing blocks a second capture while one plays out.
 */
#include "game/school/NoisePatrol.h"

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
#include "game/framework/GameManager.h"
#include "game/framework/UIPanel.h"
#include "game/interaction/HintOutline.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/Task.h"
#include "game/school/UI_NoisePatrol.h"

namespace game {

namespace {
constexpr float kPitchTo = 12.f;
constexpr float kPitchSeconds = 0.25f;
constexpr float kFadeSeconds = 2.f;
// Half of kFadeSeconds, so the jump to the spot comes midway through the fade.
constexpr float kPlaceAt = 1.f;
constexpr float kNoiseBlend = 0.05f;
// Rate per second at which Update closes the gap to its goals; a frame of 0.02 s closes a tenth of
// what is left.
constexpr float kEase = 5.f;
constexpr float kCaughtFaceSeconds = 3.f;
constexpr float kPatrolDelay = 0.05f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}
}  // namespace

void NoisePatrolData::Reflect(eng::FieldTable<NoisePatrolData>& f) {
    f.Add("item", &NoisePatrolData::item, ItemType::None).Add("animKey", &NoisePatrolData::animKey);
}

void NoisePatrol::Awake() {
    BaseInteractable::Awake();
    // A source set beforehand is kept, which allows a predictable draw.
    if (!random) random = [](int lo, int hi) { return eng::Random::Range(lo, hi); };
    Arm(false);
}

void NoisePatrol::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &NoisePatrol::OnTaskActivated);
    // OnCapture is static, so it reaches each enabled patrol; Capture ignores it unless this one
    // is inspecting.
    OnCapture.Attach(this, &NoisePatrol::Capture);
}

void NoisePatrol::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &NoisePatrol::OnTaskActivated);
    OnCapture.Detach(this, &NoisePatrol::Capture);
}

void NoisePatrol::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

bool NoisePatrol::IsNoisy(const InteractableStudent* s) const {
    return s &&
           std::ranges::any_of(allStudents, [s](const auto& e) { return e.first.Get() == s && e.second; });
}

void NoisePatrol::OnTaskActivated(std::shared_ptr<Task> task) {
    // A task activated during a run is ignored, so _thisTask and the pupil list stay those of the
    // run.
    if (!task || task->taskMiniGameType != testType || running()) return;
    _thisTask = std::move(task);
    allStudents.clear();
    Arm(true);
}

void NoisePatrol::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || running()) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

void NoisePatrol::IdleInteraction(IPickable* pickable) {
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    BaseInteractable::IdleInteraction(pickable);
    StartPatrol();
}

// Clears what a former run left, then lists the task's pupils in task order. Without a task the
// list stays empty, no catch is possible and the duty is abandoned.
void NoisePatrol::StartPatrol() {
    _caughtStudents = 0;
    _capturing = false;
    _isInteractionActive = false;
    studentUnderWatch = nullptr;
    allStudents.clear();
    EventManager::Sounds::PauseMusic.Raise();
    if (_thisTask)
        for (const TaskAi& who : _thisTask->taskCharacters) {
            InteractableStudent* s = AIManager::Lookup(pupils, who.character);
            // A role nobody plays, or one listed twice, must not become a noisy pupil no view can find.
            if (!s || std::ranges::any_of(allStudents, [s](const auto& e) { return e.first.Get() == s; }))
                continue;
            allStudents.emplace_back(s, false);
            // The patrol watches the class: a pupil an earlier duty took away (the nurse's bed keeps its
            // patient in the nurse room) is back in its seat.
            s->ReturnToSeat();
        }
    // The smallest of the three counts: five pupils and two noise entries make two catches. The
    // bound by noiseData is what lets MakeNoise index it with _caughtStudents.
    _catchesNeeded =
        std::min({kCatchesToEnd, static_cast<int>(allStudents.size()), static_cast<int>(noiseData.size())});
    Arm(false);
    _frame.TakeOverPlayer(true);
    EventManager::InputEvents::DisableMovement.Raise();
    // Music was paused and the player taken over by now, so both early exits resume the music
    // themselves and leave the rest to the frame.
    if (_catchesNeeded <= 0) {
        EventManager::Sounds::ResumeMusic.Raise();
        return _frame.Abandon(allStudents.empty() ? "any pupil of its task" : "its noise data");
    }
    eng::Camera* cam = ActivityHandBack::PlayerCamera();
    if (!cam) {
        EventManager::Sounds::ResumeMusic.Raise();
        return _frame.Abandon("the player camera");
    }
    testCamera = cam;
    // Kept for End, which puts it back after the zooming.
    _orgCamFov = cam->fieldOfView;
    // These are goals; the camera itself starts to move towards them when Update sees
    // _isInspecting.
    _camMaxFov = targetFov = kMaxFov;
    targetVolume = kQuietVolume;
    eng::DOLocalRotate(cam->transform(), {kPitchTo, 0.f, 0.f}, kPitchSeconds).SetTarget(cam->transform());
    EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
    eng::Ref<NoisePatrol> self = this;
    eng::Tween::DelayedCall(kPlaceAt, [self] {
        if (self) self->PlacePlayer();
    }).SetTarget(*this);
}

// Saves the player's pose before moving it, because both the failure branch below and End restore
// from it. Inspection begins here, after the panel is known to exist.
void NoisePatrol::PlacePlayer() {
    if (eng::Transform* root = PlayerRoot()) {
        _plyrPosOrg = root->position();
        _plyrRotOrg = root->eulerAngles();
        if (eng::Transform* spot = interactionPos.Get())
            root->SetPositionAndRotation(spot->position(), spot->rotation());
    }
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    EventManager::Tasks::StartTaskMiniGame.Raise(_thisTask);
    Show(zone, false);
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_NoisePatrol, CanvasType::ScreenSpace)
            .value_or(nullptr);
    UI_NoisePatrol* panel = opened ? opened->GetComponent<UI_NoisePatrol>() : nullptr;
    // An object that opened without the expected component is closed as well. The pupils are sent
    // off and the player's pose restored before the frame is told.
    if (!panel) {
        if (opened) UIPanel::CloseOrDestroy(*opened);
        Release();
        EventManager::Sounds::ResumeMusic.Raise();
        if (eng::Transform* root = PlayerRoot())
            root->SetPositionAndRotation(_plyrPosOrg, eng::Euler(_plyrRotOrg));
        return _frame.Abandon("the panel UI_NoisePatrol");
    }
    _uiPanel = panel;
    // The goal of this run may be lower than kCatchesToEnd, so the panel is given the computed
    // one.
    panel->targetCatches = static_cast<float>(_catchesNeeded);
    _isInspecting = true;
    MakeNoise();
}

// Picks one of the remaining pupils and gives it the noise entry numbered by the catches so far:
// after one catch, noiseData[1]. Caught has removed the previous noisy pupil by then, so one entry
// at a time carries the flag.
void NoisePatrol::MakeNoise() {
    if (!_isInspecting || _caughtStudents >= _catchesNeeded || allStudents.empty()) return;
    if (eng::AudioSource* m = music.Get()) {
        m->SetVolume(targetVolume);
        m->Play();
    }
    const int count = static_cast<int>(allStudents.size());
    // The clamp keeps the index valid even if a replaced random source strays outside its range.
    const int pick = std::clamp(random(0, count), 0, count - 1);
    auto& [ref, noisy] = allStudents[static_cast<size_t>(pick)];
    const NoisePatrolData& data = noiseData[static_cast<size_t>(_caughtStudents)];
    if (InteractableStudent* s = ref.Get()) {
        eng::Log::Info("NoisePatrol on {}: {} makes noise", gameObject().name, s->gameObject().name);
        if (AI_Animator* a = s->animator()) a->SetUpperBody(data.animKey, kNoiseBlend);
        if (AI_ItemRefrences* items = s->items()) items->EnableItem(data.item);
    }
    noisy = true;
}

void NoisePatrol::Update() {
    if (!_isInspecting) return;
    eng::Camera* cam = testCamera.Get();
    if (!cam) return;
    // Clamped so a long frame lands on the goal instead of passing it: 0.3 s would give 1.5. At
    // 0.02 s the factor is 0.1, which takes a view of 40 heading for 20 to 38.
    const float t = std::clamp(eng::Time::deltaTime() * kEase, 0.f, 1.f);
    cam->fieldOfView += (targetFov - cam->fieldOfView) * t;
    if (eng::AudioSource* m = music.Get()) m->SetVolume(m->volume() + (targetVolume - m->volume()) * t);
    Watch();
}

// Looks along the middle of the view. A ray that hits nothing leaves the watch as it is, while a
// hit on anything but the noisy pupil ends it.
void NoisePatrol::Watch() {
    const eng::Ray ray = testCamera->ViewportPointToRay({0.5f, 0.5f, 0.f});
    eng::RaycastHit hit;
    if (!eng::Physics::Raycast(ray, hit, kAimDistance, static_cast<uint32_t>(raycastLayer)) || !hit.collider)
        return;
    InteractableStudent* seen = hit.collider->gameObject().GetComponentInParent<InteractableStudent>();
    // The pupil already under watch changes nothing, so ShowInteraction runs once per sighting and
    // not once per frame.
    if (seen && seen == studentUnderWatch.Get()) return;
    if (seen && IsNoisy(seen)) {
        studentUnderWatch = seen;
        _isInteractionActive = true;
        targetFov = kWatchFov;
        targetVolume = kLoudVolume;
        if (UI_NoisePatrol* panel = _uiPanel.Get()) panel->ShowInteraction();
        return;
    }
    if (_isInteractionActive) DropWatch();
}

void NoisePatrol::DropWatch() {
    if (UI_NoisePatrol* panel = _uiPanel.Get()) panel->HideInteraction();
    _isInteractionActive = false;
    // This also disables the capture, as IsNoisy is false for null.
    studentUnderWatch = nullptr;
    targetFov = _camMaxFov;
    targetVolume = kQuietVolume;
}

// Starts a capture of the pupil in view. The pupil is copied and passed along, because the view
// may move off it and clear studentUnderWatch during the wait of kCaughtAfter.
void NoisePatrol::Capture() {
    eng::Ref<InteractableStudent> caught = studentUnderWatch;
    if (!_isInspecting || _capturing || !IsNoisy(caught.Get())) return;
    _capturing = true;
    if (eng::AudioSource* m = music.Get()) m->Stop();
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Camera, 1.f);
    if (UI_NoisePatrol* panel = _uiPanel.Get()) {
        panel->ShowCameraView(false);
        panel->Flash();
    }
    eng::Ref<NoisePatrol> self = this;
    eng::Tween::DelayedCall(kCaughtAfter, [self, caught] {
        if (self) self->Caught(caught);
    }).SetTarget(*this);
}

void NoisePatrol::Caught(eng::Ref<InteractableStudent> student) {
    if (!_isInspecting) return;
    if (InteractableStudent* s = student.Get()) {
        s->GiveExpression(Expression::Anger, ExpressionSounds::Failure, kCaughtFaceSeconds);
        if (AI_ItemRefrences* items = s->items()) items->DisableAllItems();
        if (AI_Animator* a = s->animator()) {
            a->CrossFadeState("Movement");
            a->SetUpperBody("Caught", 0.f);
        }
        eng::Transform& t = s->transform();
        const eng::Vector3 p = t.position();
        // The caught pose needs its own height; x and z stay, so the pupil doesn't leave its spot.
        t.SetPosition({p.x, caughtHeight, p.z});
        const eng::Vector3 e = t.eulerAngles();
        eng::DORotate(t, {0.f, e.y, e.z}, 0.01f).SetTarget(t);
    }
    if (UI_NoisePatrol* panel = _uiPanel.Get()) panel->ShowTag();
    // Once removed, the pupil can't be drawn again and no longer counts as noisy. Release won't
    // reach it either, so AfterCatch sends it off itself.
    std::erase_if(allStudents, [&](const auto& e) { return e.first == student; });
    ++_caughtStudents;
    eng::Ref<NoisePatrol> self = this;
    eng::Tween::DelayedCall(kNextAfterCatch, [self, student] {
        if (self) self->AfterCatch(student);
    }).SetTarget(*this);
}

void NoisePatrol::AfterCatch(eng::Ref<InteractableStudent> student) {
    _capturing = false;
    // Done before the check of _isInspecting, so the caught pupil moves on even if the search has
    // stopped meanwhile.
    if (InteractableStudent* s = student.Get()) s->StartPatrolForcefully(kPatrolDelay);
    if (!_isInspecting) return;
    if (_caughtStudents >= _catchesNeeded) {
        _isInspecting = false;
        return End();
    }
    if (UI_NoisePatrol* panel = _uiPanel.Get()) panel->ShowCameraView(true);
    targetFov = _camMaxFov;
    eng::Ref<NoisePatrol> self = this;
    // The next noise thus comes 5.4 s after the button: 0.4 to Caught, 3 to AfterCatch and 2 here.
    eng::Tween::DelayedCall(kNoiseAfterNext, [self] {
        if (self) self->MakeNoise();
    }).SetTarget(*this);
}

// Sends off the pupils still listed, which are the ones not caught, and empties the list.
void NoisePatrol::Release() {
    for (auto& [ref, noisy] : allStudents)
        if (InteractableStudent* s = ref.Get()) {
            if (AI_ItemRefrences* items = s->items()) items->DisableAllItems();
            s->StartPatrolForcefully(kPatrolDelay);
        }
    allStudents.clear();
}

// Stops the search, then gives the frame two steps: one closes the panel, the other restores the
// player's pose, the music and the field of view. With _isInspecting down, Update can't overwrite
// the restored field of view.
void NoisePatrol::End() {
    Release();
    _isInspecting = false;
    studentUnderWatch = nullptr;
    _isInteractionActive = false;
    if (eng::AudioSource* m = music.Get()) m->Stop();
    eng::Ref<NoisePatrol> self = this;
    _frame.HandBack(
        InteractionTarget::NoisePatrol_End,
        [self] {
            if (!self) return;
            if (UI_NoisePatrol* panel = self->_uiPanel.Get()) panel->ClosePanel();
            self->_uiPanel = nullptr;
        },
        [self] {
            if (!self) return;
            // The player faces where it faced before the duty, not where the look left it.
            if (eng::Transform* root = PlayerRoot())
                root->SetPositionAndRotation(self->_plyrPosOrg, eng::Euler(self->_plyrRotOrg));
            EventManager::Sounds::ResumeMusic.Raise();
            if (eng::Camera* cam = self->testCamera.Get()) cam->fieldOfView = self->_orgCamFov;
        });
}

// The default values given here repeat the initial values in the class, so a change to one belongs
// in both.
void NoisePatrol::Reflect(eng::FieldTable<NoisePatrol>& f) {
    f.Add("pupils", &NoisePatrol::pupils)
        .Add("testType", &NoisePatrol::testType, TaskMiniGameType::NoisePatrol)
        .Add("trigger", &NoisePatrol::trigger)
        .Add("zone", &NoisePatrol::zone)
        .Add("interactionPos", &NoisePatrol::interactionPos)
        .Add("music", &NoisePatrol::music)
        .Add("noiseData", &NoisePatrol::noiseData)
        .Add("raycastLayer", &NoisePatrol::raycastLayer, 0)
        .Add("caughtHeight", &NoisePatrol::caughtHeight, -0.328f);
}

}  // namespace game
