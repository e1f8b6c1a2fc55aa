/*
 * Runs a trash-picking activity in which pieces are taken onto a stick and thrown into a can until
 * every one has gone in. An activated task arms a trigger that the player walks into, while an
 * emergency task starts the run directly. Both ways meet in StartCleaning, which fades the screen
 * and then lets OpenPanel swap cameras and open the UI panel. PickItem and ThrowItem events drive
 * the run from there, with _isCleaning gating them and _inCan deciding which pieces count. The
 * last counted piece leads to FinishCleaning, whereas a missing camera or panel ends the run
 * through Abandon.
 */
#include "game/school/InteractableTrashCollector.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/GameManager.h"
#include "game/framework/UIPanel.h"
#include "game/interaction/HintOutline.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/EmergencyTaskManager.h"
#include "game/progression/Task.h"
#include "game/school/UI_TrashCollector.h"

namespace game {

namespace {
// The place change comes at kPlaceAt, 1 second into this 2-second fade, so keep kPlaceAt below it
// when retiming.
constexpr float kFadeSeconds = 2.f;
constexpr float kPlaceAt = 1.f;
// Shared length of the short moves: claws, stick, piece, camera turn, can pop, bar and star.
// Changing it retimes all of them together.
constexpr float kStep = 0.25f;
constexpr float kClawAngle = 20.f;
constexpr float kCanLookRaise = 0.2f;
constexpr float kGrowSeconds = 0.5f;
constexpr float kCanPopAfter = 0.5f;
// The can's pop ends at this scale whatever scale it had before, so the scene's can should rest at
// 0.5 too or it changes size after the first throw.
constexpr float kCanRestScale = 0.5f;
constexpr float kCanPopScale = 0.6f;
constexpr float kDropSpread = 0.2f;
constexpr float kDropRaise = 0.2f;
constexpr float kJumpPower = 1.5f;
constexpr float kJumpSeconds = 0.5f;
constexpr float kLookBackAfterLanding = 0.5f;
constexpr float kStarAfter = 1.f;

// An unset reference is skipped, so a scene may leave arrows or the zone empty.
void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}

void Play(const eng::Ref<eng::ParticleSystem>& fx) {
    if (eng::ParticleSystem* p = fx.Get()) p->Play();
}

// A piece on the stick or in the can is out of the aim: the centre ray passes on to what lies behind it.
void Aimable(eng::SceneObject& piece, bool on) {
    for (eng::Collider* c : piece.GetComponents<eng::Collider>())
        c->SetEnabled(on);
}
}  // namespace

void InteractableTrashCollector::Awake() {
    BaseInteractable::Awake();
    Arm(false);
}

// Remembers where each piece lies, for ResetTrash to restore. An empty reference still gets a
// default entry, which keeps trashTrans index for index with allTrash.
void InteractableTrashCollector::Start() {
    BaseInteractable::Start();
    trashTrans.clear();
    for (const auto& ref : allTrash) {
        eng::Transform* t = ref.Get();
        trashTrans.push_back(t ? MinorTransform{t->position(), t->eulerAngles(), t->localScale()}
                               : MinorTransform{});
    }
}

// Each hook and attachment here needs its counterpart in OnDisable. One left behind would keep
// calling a disabled object, and one missing there would be doubled on the next enable.
void InteractableTrashCollector::OnEnable() {
    using E = EventManager;
    using H = InteractableTrashCollector;
    eng::Hook(true, E::Tasks::OnTaskActivated, this, &H::OnTaskActivated);
    eng::Hook(true, E::Tasks::ActivateTaskAsEmergency, this, &H::OnEmergencyStart);
    eng::Hook(true, E::Tasks::DeActivateEmergencyTask, this, &H::OnEmergencyDropped);
    PickItem.Attach(this, &H::PickTrash);
    ThrowItem.Attach(this, &H::ThrowTrash);
}

void InteractableTrashCollector::OnDisable() {
    using E = EventManager;
    using H = InteractableTrashCollector;
    eng::Hook(false, E::Tasks::OnTaskActivated, this, &H::OnTaskActivated);
    eng::Hook(false, E::Tasks::ActivateTaskAsEmergency, this, &H::OnEmergencyStart);
    eng::Hook(false, E::Tasks::DeActivateEmergencyTask, this, &H::OnEmergencyDropped);
    PickItem.Detach(this, &H::PickTrash);
    ThrowItem.Detach(this, &H::ThrowTrash);
}

// Keeps the flag, the trigger collider and the visible zone in step, so change them here and not
// one by one.
void InteractableTrashCollector::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

// Only the first taskData entry decides. A null task, an empty list or a null first entry counts
// as someone else's task.
bool InteractableTrashCollector::IsOwnTask(const std::shared_ptr<Task>& task) const {
    return task && !task->taskData.empty() && task->taskData[0] &&
           task->taskData[0]->interactionTarget == interactableType;
}

// Compares by object identity. The null test on piece comes first because a reference whose object
// is gone would otherwise match a null piece.
bool InteractableTrashCollector::InCan(const eng::SceneObject* piece) const {
    return piece && std::ranges::any_of(_inCan, [piece](const auto& r) { return r.Get() == piece; });
}

// Puts the pieces back for a new run. The pending hide from the previous finish is killed first,
// as it would otherwise switch the pieces off in the middle of this run.
void InteractableTrashCollector::ResetTrash() {
    _resetTween.Kill();
    _inCan.clear();
    // Pieces end up beside the can, under its parent, rather than under the parent they had at the
    // start.
    eng::Transform* home = trashCan ? trashCan->parent() : nullptr;
    for (size_t i = 0; i < allTrash.size(); ++i) {
        eng::Transform* t = allTrash[i].Get();
        if (!t) continue;
        // A jump or scale tween still running would overwrite the values restored below.
        eng::Tween::Kill(*t);
        // Reparenting has to precede the scale, because a local scale is relative to whichever
        // parent the piece has.
        t->SetParent(home, true);
        if (i < trashTrans.size()) {
            t->SetPosition(trashTrans[i].position);
            t->SetEulerAngles(trashTrans[i].rotation);
            t->SetLocalScale(trashTrans[i].scale);
        }
        t->gameObject().SetActive(true);
        Aimable(t->gameObject(), true);
    }
}

// Only arms the trigger; the run waits for the player to walk in. A task arriving during a run is
// ignored, so _thisTask stays the one being played.
void InteractableTrashCollector::OnTaskActivated(std::shared_ptr<Task> task) {
    if (!IsOwnTask(task) || _isCleaning) return;
    _thisTask = std::move(task);
    Arm(true);
    ResetTrash();
}

// Skips arming and starts at once. The _emergencyRun flag set here is what later allows
// FinishCleaning to report the emergency as complete.
void InteractableTrashCollector::OnEmergencyStart(std::shared_ptr<Task> task) {
    if (!IsOwnTask(task) || _isCleaning) return;
    _thisTask = std::move(task);
    _emergencyRun = true;
    ResetTrash();
    StartCleaning();
}

// A null task stands for whichever emergency is current, while a different task leaves the flag
// alone.
void InteractableTrashCollector::OnEmergencyDropped(std::shared_ptr<Task> task) {
    // A timed-out offer is no longer this run's to report; the run itself goes on to its end.
    if (_emergencyRun && (!task || task == _thisTask)) _emergencyRun = false;
}

void InteractableTrashCollector::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || _isCleaning) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

void InteractableTrashCollector::IdleInteraction(IPickable* pickable) {
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    BaseInteractable::IdleInteraction(pickable);
    // A run begun by interaction must not be reported as an emergency, so the flag is cleared
    // before the start.
    _emergencyRun = false;
    StartCleaning();
}

// Common start of both kinds of run. _isCleaning goes up at once, before the fade, so neither a
// second trigger entry nor another task can begin a run during the 1-second wait for OpenPanel.
void InteractableTrashCollector::StartCleaning() {
    _collectedTrash = 0;
    _inCan.clear();
    _isCleaning = true;
    _frame.TakeOverPlayer(true);
    EventManager::InputEvents::DisableMovement.Raise();
    Arm(false);
    EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
    // The delayed calls hold a reference and test it, since the object may be destroyed before
    // they fire.
    eng::Ref<InteractableTrashCollector> self = this;
    eng::Tween::DelayedCall(kPlaceAt, [self] {
        if (self) self->OpenPanel();
    }).SetTarget(*this);
}

void InteractableTrashCollector::OpenPanel() {
    eng::Camera* own = trashCamera.Get();
    eng::Camera* player = ActivityHandBack::PlayerCamera();
    // Both cameras are checked before anything is switched. If both are missing, the trash camera
    // is the one named.
    if (!own || !player) return Abandon(own ? "the player camera" : "its trash camera");
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    player->SetEnabled(false);
    if (eng::Transform* root = PlayerRoot(); root && interactionPos)
        root->SetPosition(interactionPos->position());
    Show(trashArrow, true);
    if (eng::Transform* stick = _trashStick.Get()) stick->gameObject().SetActive(true);
    own->SetEnabled(true);
    EventManager::Tasks::StartTaskMiniGame.Raise(_thisTask);
    // The result is optional: when the event yields no object, value_or turns that into null and
    // the run is abandoned below.
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_TrashCollector, CanvasType::ScreenSpace)
            .value_or(nullptr);
    UI_TrashCollector* panel = opened ? opened->GetComponent<UI_TrashCollector>() : nullptr;
    if (!panel) {
        // A panel that opened without the expected component would stay on screen, so it is closed
        // before giving up.
        if (opened) UIPanel::CloseOrDestroy(*opened);
        return Abandon("the panel UI_TrashCollector");
    }
    _uiPanel = panel;
    panel->ShowProgress(true);
    if (eng::Image* bar = panel->fillbar.Get()) bar->SetFillAmount(0.f);
    // Shrinks the star to nothing, ready for UpdateProgress to grow it back when the bar is full.
    if (eng::Transform* s = panel->star.Get()) eng::DOScale(*s, 0.f, kStep).SetTarget(*s);
    panel->Init(*own);
}

// Turns the first claw to -20 degrees and the second to +20 about the y axis. Any further entries
// in _claws are left alone.
void InteractableTrashCollector::OpenClaws(float seconds) {
    for (size_t i = 0; i < _claws.size() && i < 2; ++i)
        if (eng::Transform* c = _claws[i].Get())
            eng::DOLocalRotate(*c, {0.f, i == 0 ? -kClawAngle : kClawAngle, 0.f}, seconds).SetTarget(*c);
}

// Plays the grab. Over the first 0.25 s the claws turn to zero and the stick travels to its reach
// pose, then the claws spread again while the piece slides to the hold point and the stick
// returns, ending near 0.5 s. A piece already in the can is refused. Nothing is counted here; that
// is left to ThrowTrash.
void InteractableTrashCollector::PickTrash(eng::SceneObject* piece) {
    if (!_isCleaning || !piece || InCan(piece)) return;
    // Until the first piece is in the can, the hint moves from the trash to the can. Later picks
    // show no arrows.
    if (_collectedTrash == 0) {
        Show(trashArrow, false);
        Show(trashCanArrow, true);
    }
    Aimable(*piece, false);
    eng::Ref<InteractableTrashCollector> self = this;
    for (const auto& ref : _claws)
        if (eng::Transform* c = ref.Get()) eng::DOLocalRotate(*c, eng::Vector3{0.f}, kStep).SetTarget(*c);
    eng::Tween::DelayedCall(
        kStep,
        [self] {
            if (self) self->OpenClaws(kStep);
        },
        false)
        .SetTarget(*this);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    EventManager::Haptics::PlayHaptic.RaiseIfHeard(GameHaptic::LightImpact);
    eng::Transform* stick = _trashStick.Get();
    // _stickPos[1] is the reach pose and _stickPos[0] the rest pose used on the way back.
    eng::Transform* reach = _stickPos.size() > 1 ? _stickPos[1].Get() : nullptr;
    eng::Ref<eng::Transform> pieceRef = &piece->transform();
    auto take = [self, pieceRef] {
        if (!self || !pieceRef) return;
        Play(self->trashPickParticles);
        eng::Transform& p = *pieceRef;
        // The tweens below aim at local zero and scale 1, which mean the hold point only once the
        // piece is its child.
        if (eng::Transform* hold = self->_itemHoldPos.Get()) p.SetParent(hold, true);
        eng::DOLocalRotate(p, eng::Vector3{0.f}, kStep).SetTarget(p);
        eng::DOScale(p, eng::Vector3{1.f}, kStep).SetTarget(p);
        eng::DOLocalMove(p, eng::Vector3{0.f}, kStep).SetTarget(p);
        eng::Transform* s = self->_trashStick.Get();
        eng::Transform* rest = !self->_stickPos.empty() ? self->_stickPos[0].Get() : nullptr;
        if (s && rest) {
            eng::DOMove(*s, rest->position(), kStep).SetTarget(*s);
            eng::DORotate(*s, rest->eulerAngles(), kStep).SetTarget(*s);
        }
    };
    // Without a stick or a reach pose there is no move to wait for, so the piece is taken
    // immediately.
    if (!stick || !reach) return take();
    eng::DORotate(*stick, reach->eulerAngles(), kStep).SetTarget(*stick);
    eng::DOMove(*stick, reach->position(), kStep).SetTarget(*stick).OnComplete(take);
}

// Counts the piece at once, then turns the camera to the can and lets inTheCan play the drop.
// Panel movement stays off from here until Landed turns it on again, about 1 s after the camera
// turn: 0.5 s of jump and 0.5 s of pause.
void InteractableTrashCollector::ThrowTrash(eng::SceneObject* piece) {
    if (!_isCleaning || !piece) return;
    const bool first = _collectedTrash == 0;
    if (first) Show(trashCanArrow, false);
    // Counting pieces rather than throws: only a piece that was not in the can yet fills the bar.
    if (!InCan(piece)) {
        _inCan.push_back(piece);
        ++_collectedTrash;
    }
    Aimable(*piece, false);
    UI_TrashCollector* panel = _uiPanel.Get();
    if (panel) panel->DisableMovement();
    const int total = static_cast<int>(allTrash.size());
    // With 8 pieces the third gives 3 / 8 = 0.375, and the eighth exactly 1, which UpdateProgress
    // tests for. The value is fixed at the throw and captured, so a later throw cannot change what
    // this one shows. An empty list counts as full, avoiding a division by zero.
    const float progress = total > 0 ? static_cast<float>(_collectedTrash) / static_cast<float>(total) : 1.f;
    eng::Ref<InteractableTrashCollector> self = this;
    eng::Ref<eng::Transform> pieceRef = &piece->transform();
    auto inTheCan = [self, pieceRef, progress] {
        if (!self) return;
        for (const auto& ref : self->_claws)
            if (eng::Transform* c = ref.Get()) eng::DOLocalRotate(*c, eng::Vector3{0.f}, kStep).SetTarget(*c);
        eng::Transform* can = self->trashCan.Get();
        if (pieceRef && can) {
            eng::Transform& p = *pieceRef;
            // Ends tweens left from the pick, which would go on pulling the piece towards the hold
            // point's local zero under its new parent.
            eng::Tween::Kill(p);
            p.SetParent(can, true);
            // The scale is read after the reparenting, so the doubling starts from the piece's
            // size relative to the can.
            eng::DOScale(p, p.localScale() * 2.f, kGrowSeconds).SetTarget(p);
            // One draw serves all three axes, so pieces scatter along a diagonal: r = 0.1 lands at
            // (0.1, 0.3, 0.1) in the can's space.
            const float r = eng::Random::Range(0.f, kDropSpread);
            eng::DOLocalJump(p, {r, r + kDropRaise, r}, kJumpPower, 1, kJumpSeconds)
                .SetTarget(p)
                .OnComplete([self] {
                    if (!self) return;
                    eng::Tween::DelayedCall(kLookBackAfterLanding, [self] {
                        if (self) self->Landed();
                    }).SetTarget(*self);
                });
        }
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
        // The wait equals the jump's 0.5 s, so the can swells to 0.6 and settles to 0.5 just as
        // the piece lands. Change kCanPopAfter together with kJumpSeconds.
        eng::Tween::DelayedCall(kCanPopAfter, [self] {
            if (!self) return;
            if (eng::Transform* c = self->trashCan.Get())
                eng::Tween::Sequence()
                    .Append(eng::DOScale(*c, kCanPopScale, kStep).SetEase(eng::Ease::OutQuad))
                    .Append(eng::DOScale(*c, kCanRestScale, kStep).SetEase(eng::Ease::OutQuad))
                    .SetTarget(*c);
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Poof, 1.f);
            Play(self->collectionParticle);
        }).SetTarget(*self);
        self->UpdateProgress(progress);
    };
    eng::Camera* cam = trashCamera.Get();
    eng::Transform* can = trashCan.Get();
    if (cam && can)
        eng::DOLookAt(cam->transform(), can->position() + eng::Vector3{0.f, kCanLookRaise, 0.f}, kStep)
            .SetTarget(cam->transform())
            .OnComplete(inTheCan);
    else
        inTheCan();
    // The finish is timed from the throw, not from the landing, so kFinishAfterLastThrow has to
    // cover the camera turn, the drop and the star.
    if (total > 0 && _collectedTrash == total)
        eng::Tween::DelayedCall(kFinishAfterLastThrow, [self] {
            if (self) self->FinishCleaning();
        }).SetTarget(*this);
}

void InteractableTrashCollector::Landed() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Ping2, 1.f);
    EventManager::Haptics::PlayHaptic.RaiseIfHeard(GameHaptic::LightImpact);
    if (UI_TrashCollector* panel = _uiPanel.Get()) panel->EnableMovement();
    OpenClaws(kStep);
}

// Moves the bar to val, from 0 to 1. At 1 it also grows the star after a second and then plays the
// success effects.
void InteractableTrashCollector::UpdateProgress(float val) {
    UI_TrashCollector* panel = _uiPanel.Get();
    eng::Image* bar = panel ? panel->fillbar.Get() : nullptr;
    if (bar) {
        // Drops an unfinished fill, so two quick throws do not animate the bar towards different
        // values at once.
        eng::Tween::Kill(*bar);
        eng::DOFillAmount(*bar, val, kStep).SetTarget(*bar);
    }
    if (val < 1.f) return;
    eng::Ref<InteractableTrashCollector> self = this;
    eng::Tween::DelayedCall(kStarAfter, [self] {
        if (!self) return;
        auto shine = [self] {
            if (!self) return;
            Play(self->stars);
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success2, 1.f);
            EventManager::Haptics::PlayHaptic.RaiseIfHeard(GameHaptic::LightImpact);
        };
        UI_TrashCollector* p = self->_uiPanel.Get();
        eng::Transform* s = p ? p->star.Get() : nullptr;
        // With no panel or star left, the particles and sound still play, just without the growth.
        if (!s) return shine();
        eng::DOScale(*s, 1.f, kStep).SetTarget(*s).OnComplete(shine);
    }).SetTarget(*this);
}

void InteractableTrashCollector::FinishCleaning() {
    // Makes a repeated finish harmless: a further throw after the last piece starts another timer,
    // and that call returns here once the run is over.
    if (!_isCleaning) return;
    _isCleaning = false;
    // Read before the flag is cleared below. The emergency must also still be active, so one that
    // has lapsed is not reported.
    const bool report = _emergencyRun && EmergencyTaskManager::isEmergencyTaskActive;
    _emergencyRun = false;
    if (eng::Transform* stick = _trashStick.Get()) stick->gameObject().SetActive(false);
    eng::Ref<InteractableTrashCollector> self = this;
    // The camera swap and the closing of the panel sit in the callback, so they happen when the
    // frame calls it; _isCleaning is already false by then.
    _frame.HandBack(
        InteractionTarget::TrashCollection_End,
        [self] {
            if (!self) return;
            if (eng::Camera* own = self->trashCamera.Get()) own->SetEnabled(false);
            if (eng::Camera* player = ActivityHandBack::PlayerCamera()) player->SetEnabled(true);
            if (UI_TrashCollector* panel = self->_uiPanel.Get()) {
                panel->ShowProgress(false);
                panel->Close();
            }
            self->_uiPanel = nullptr;
        },
        nullptr);
    // Stored so that ResetTrash can cancel it. A new task may be accepted from now on, before the
    // pieces have been hidden.
    _resetTween = eng::Tween::DelayedCall(kHideAfterFinish, [self] {
        if (!self) return;
        for (const auto& ref : self->allTrash)
            if (eng::Transform* t = ref.Get()) t->gameObject().SetActive(false);
    });
    _resetTween.SetTarget(*this);
    // Raised last: a listener that starts another run straight away finds _isCleaning false and
    // the hide timer already stored, so ResetTrash can kill it.
    if (report) EventManager::Tasks::OnEmergencyTaskComplete.Raise(_thisTask);
}

// Way out when OpenPanel lacks something it needs. The flags are cleared first so that new tasks
// are accepted again, and no emergency completion is raised. The text in missing names what was
// absent and is passed on to the frame.
void InteractableTrashCollector::Abandon(const char* missing) {
    _isCleaning = false;
    _emergencyRun = false;
    if (eng::Camera* own = trashCamera.Get()) own->SetEnabled(false);
    if (eng::Transform* stick = _trashStick.Get()) stick->gameObject().SetActive(false);
    Show(trashArrow, false);
    Show(trashCanArrow, false);
    _frame.Abandon(missing);
}

// Lists the references set up in the scene. Run state such as trashTrans and _inCan is left out,
// since Start and each new run rebuild it.
void InteractableTrashCollector::Reflect(eng::FieldTable<InteractableTrashCollector>& f) {
    using T = InteractableTrashCollector;
    f.Add("trigger", &T::trigger)
        .Add("zone", &T::zone)
        .Add("interactionPos", &T::interactionPos)
        .Add("_trashStick", &T::_trashStick)
        .Add("_claws", &T::_claws)
        .Add("_stickPos", &T::_stickPos)
        .Add("_itemHoldPos", &T::_itemHoldPos)
        .Add("trashPickParticles", &T::trashPickParticles)
        .Add("collectionParticle", &T::collectionParticle)
        .Add("stars", &T::stars)
        .Add("trashCan", &T::trashCan)
        .Add("allTrash", &T::allTrash)
        .Add("trashCamera", &T::trashCamera)
        .Add("trashArrow", &T::trashArrow)
        .Add("trashCanArrow", &T::trashCanArrow);
}

}  // namespace game
