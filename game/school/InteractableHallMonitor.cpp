/*
 * Runs a queue of pupils through a scanner one at a time: scan, pat-down, verdict, then a seat or
 * a punishment spot. Task activation pairs pupils with items, and the player entering the volume
 * starts the run. From there delayed calls, tween completions and the search, found and judged
 * events carry control from step to step, looping through NextStudent until `checkIndex` passes
 * the last pair. `selectedStudent`, `itemsToFind` and `_awaitingJudgement` hold the state of the
 * current pupil. A step that lacks something it cannot do without ends in GiveUp, which returns
 * the player and the pupils.
 */
#include "game/school/InteractableHallMonitor.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "game/framework/GameManager.h"
#include "game/framework/UIPanel.h"
#include "game/interaction/HintOutline.h"
#include "game/interaction/Interactable_SingleDoor.h"
#include "game/player/MovementController.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/ExpressionsHandler.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/Task.h"
#include "game/school/InspectionItem.h"
#include "game/school/UI_HallMonitor.h"

namespace game {

namespace {
constexpr float kWalkInSeconds = 1.f;
// Shorter than the walk-in, so the panel opens while the player is still moving for the last
// quarter second.
constexpr float kPanelAt = 0.75f;
// Counted from the panel opening: the queue starts 0.75 + 1 = 1.75 s into the run, 0.75 s after
// the walk-in has ended.
constexpr float kQueueAfterPanel = 1.f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kQueueWalk = 0.5f;
// Slightly shorter than the walk, so a pupil already faces the right way on arrival.
constexpr float kQueueTurn = 0.45f;
constexpr float kScanSeconds = 3.5f;
constexpr float kFaceSeconds = 3.f;
constexpr float kPushDelay = 1.5f;
constexpr float kPushSeconds = 0.25f;
constexpr float kPushDistance = 1.7f;
// Strength of the back ease. With the usual formula 3.5 first pulls the pupil about 31% of the
// distance the wrong way, roughly 0.53 of the 1.7 units, before the shove.
constexpr float kPushOvershoot = 3.5f;
constexpr float kPatrolDelay = 0.05f;
// Added to the target's height so that the view aims above its origin.
constexpr float kLookRaise = 1.2f;
constexpr float kBlend = 0.05f;

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}

// An index outside the list and an empty slot both give null, so callers need a single test.
eng::Transform* At(const std::vector<eng::Ref<eng::Transform>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

// Walks the pupil to a spot in game time; `arrived` runs when it is there.
eng::TweenHandle WalkTo(InteractableStudent& s, eng::Vector3 to, float seconds) {
    // The walk animation keeps playing until StopWalking is called, so the caller must do that on
    // completion. The tween is bound to the pupil's transform, not to the monitor, so killing the
    // monitor's tweens does not stop it.
    if (AI_Animator* a = s.animator()) {
        a->CrossFadeState("Movement");
        a->SetMovementSpeed(1.f);
    }
    return eng::DOMove(s.transform(), to, seconds).SetTarget(s.transform());
}

void StopWalking(InteractableStudent& s) {
    if (AI_Animator* a = s.animator()) a->SetMovementSpeed(0.f);
}

// Shared by the normal end and by GiveUp. Pupils destroyed in the meantime are skipped.
void Release(const std::vector<eng::Ref<InteractableStudent>>& pupils) {
    for (const auto& p : pupils)
        if (InteractableStudent* s = p.Get()) {
            if (AI_ItemRefrences* items = s->items()) items->DisableAllItems();
            s->StartPatrolForcefully(kPatrolDelay);
        }
}
}  // namespace

void InteractableHallMonitor::Awake() {
    BaseInteractable::Awake();
    Arm(false);
}

// Only the task event is heard from the start; the three inspection events are attached when a
// matching task arrives.
void InteractableHallMonitor::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractableHallMonitor::OnTaskActivated);
}

void InteractableHallMonitor::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &InteractableHallMonitor::OnTaskActivated);
    EventManager::UI::OnUIClose.Detach(this, &InteractableHallMonitor::OnPanelClosed);
    Listen(false);
}

// Kept on from task activation until the inspection ends or is given up.
void InteractableHallMonitor::Listen(bool on) {
    using H = InteractableHallMonitor;
    // Detach first so a second arming never listens twice.
    OnStudentSearch.Detach(this, &H::Search);
    OnItemFound.Detach(this, &H::ItemFound);
    OnStudentInspected.Detach(this, &H::Judged);
    if (!on) return;
    OnStudentSearch.Attach(this, &H::Search);
    OnItemFound.Attach(this, &H::ItemFound);
    OnStudentInspected.Attach(this, &H::Judged);
}

void InteractableHallMonitor::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

void InteractableHallMonitor::OnTaskActivated(std::shared_ptr<Task> task) {
    // Only the first data entry decides whether the task is meant for this desk. A task arriving
    // during a run is ignored, because the code below would clear the queue being worked through.
    if (!task || task->taskData.empty() || !task->taskData[0] ||
        task->taskData[0]->interactionTarget != interactableType || running())
        return;
    Listen(true);
    _thisTask = task;
    studentsItems.clear();
    // With no data there are zero items, so each character of the task is logged and skipped.
    const size_t items = data ? data->allItems.size() : 0;
    for (size_t i = 0; i < task->taskCharacters.size(); ++i) {
        TaskCharacter role = task->taskCharacters[i].character;
        InteractableStudent* s = AIManager::Lookup(pupils, role);
        if (i >= items) {
            eng::Log::Error(
                "InteractableHallMonitor on {}: no inspection item for character {} ({}); skipped",
                gameObject().name, i, game::ToString(role));
            continue;
        }
        // A pupil nobody plays, or one listed twice, would hold up the queue for ever.
        if (!s || std::ranges::any_of(studentsItems, [&](const StudentItem& e) { return e.student == s; }))
            continue;
        // Pairing goes by position in the task, and a skipped pupil does not shift the rest: if
        // the second of three is missing, the first keeps item 0 and the third keeps item 2.
        studentsItems.push_back({s, data->allItems[i]});
    }
    for (const auto& d : doors)
        if (Interactable_SingleDoor* door = d.Get()) {
            // Opened first, then locked. EndInspection undoes it by unlocking and then closing;
            // GiveUp only unlocks.
            door->Open();
            door->Lock();
        }
    Arm(true);
}

void InteractableHallMonitor::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || running()) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

void InteractableHallMonitor::IdleInteraction(IPickable* pickable) {
    BaseInteractable::IdleInteraction(pickable);
    StartInspection();
}

void InteractableHallMonitor::StartInspection() {
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    _frame.TakeOverPlayer(true);
    // These serve as indexes for the whole run: the pupil being checked, the next free seat and
    // the next free punishment spot.
    checkIndex = currSeat = punishments = 0;
    itemsToFind = 0;
    _awaitingJudgement = false;
    Arm(false);
    EventManager::Interactions::DropCurrentPickedItem.Raise();
    EventManager::Tasks::StartTaskMiniGame.Raise(_thisTask);
    Show(securityScanner, true);
    // The checks come after the take-over because GiveUp ends by abandoning the frame, which
    // returns the player.
    if (studentsItems.empty()) return GiveUp("any pupil of its task");
    eng::Transform* root = PlayerRoot();
    eng::Transform* spot = At(inspectionPos, 1);
    // Spot 1 is where the player stands and spot 0 is where the scanned pupil will walk. Both are
    // required here because ScanDone later uses spot 0 without testing it.
    if (!root || !spot || !At(inspectionPos, 0)) return GiveUp(root ? "its inspection spots" : "the player");
    eng::DOMove(*root, spot->position(), kWalkInSeconds).SetTarget(*root);
    eng::DORotate(*root, spot->eulerAngles(), kWalkInSeconds, eng::RotateMode::Fast).SetTarget(*root);
    eng::Ref<InteractableHallMonitor> self = this;
    // The panel hangs on its own timer, not on the walk's completion, so that it can open early.
    eng::Tween::DelayedCall(kPanelAt, [self] {
        if (self) self->OpenPanel();
    }).SetTarget(*this);
}

void InteractableHallMonitor::OpenPanel() {
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_HallMonitor, CanvasType::ScreenSpace)
            .value_or(nullptr);
    UI_HallMonitor* panel = opened ? opened->GetComponent<UI_HallMonitor>() : nullptr;
    if (!panel) {
        if (opened) UIPanel::CloseOrDestroy(*opened);
        return GiveUp("the panel UI_HallMonitor");
    }
    uiPanel = panel;
    EventManager::UI::OnUIClose.Attach(this, &InteractableHallMonitor::OnPanelClosed);
    panel->studentTotal = static_cast<int>(studentsItems.size());
    // The player gets movement back once the scanned pupil has reached the inspection spot.
    panel->DisableMovement();
    eng::Ref<InteractableHallMonitor> self = this;
    eng::Tween::DelayedCall(kQueueAfterPanel, [self] {
        if (self) self->TurnToScannerAndQueue();
    }).SetTarget(*this);
}

// Splits the turn in two: yaw goes on the player's body and pitch on the camera. `then` follows
// the pitch tween's completion, or the same delay if there is no camera, or runs at once if there
// is no body to turn. It may be null when nothing waits for the turn.
void InteractableHallMonitor::TurnTo(eng::Transform& target, float seconds, std::function<void()> then) {
    GameManager* gm = GameManager::Instance();
    PlayerReferenceManager* refs = gm ? gm->PlayerReferenceManager.Get() : nullptr;
    eng::Transform* body = refs && refs->playerMovement ? &refs->playerMovement->transform() : PlayerRoot();
    if (!body) {
        if (then) then();
        return;
    }
    // Points that nearly coincide give a zero vector, so the angles come out as 0 instead of
    // following rounding noise.
    auto dirOf = [](eng::Vector3 d) { return glm::length(d) < 0.00001f ? eng::Vector3{0.f} : d; };
    eng::Vector3 flat = dirOf(target.position() - body->position());
    // The argument order makes yaw 0 look along +z: a target 3 to the +x side and 3 along +z gives
    // 45 degrees, one purely along +x gives 90.
    float yaw = glm::degrees(std::atan2(flat.x, flat.z));
    eng::DORotate(*body, {0.f, yaw, 0.f}, seconds).SetTarget(*body);
    // The view's pitch lives on the player camera, which the panel's look and the player's own look turn.
    eng::Camera* cam = ActivityHandBack::PlayerCamera();
    eng::Transform* pivot = cam ? &cam->transform() : nullptr;
    // Testing `self` here also protects callers whose `then` captures a bare `this`, as
    // TurnToScannerAndQueue does.
    auto done = [self = eng::Ref<InteractableHallMonitor>(this), then = std::move(then)] {
        if (self && then) then();
    };
    if (!pivot) {
        // Stands in for the missing camera tween, so the chain continues after the same time.
        eng::Tween::DelayedCall(seconds, done, false).SetTarget(*this);
        return;
    }
    eng::Vector3 d = dirOf(target.position() + eng::Vector3{0.f, kLookRaise, 0.f} - pivot->position());
    float horizontal = std::sqrt(d.x * d.x + d.z * d.z);
    // A target above the camera gives a negative pitch: 1 up and 1 away is -45 degrees.
    float pitch = glm::degrees(-std::atan2(d.y, horizontal));
    // Only the pitch changes; the camera keeps its local yaw and roll.
    eng::Vector3 e = pivot->localEulerAngles();
    eng::DOLocalRotate(*pivot, {pitch, e.y, e.z}, seconds).SetTarget(*pivot).OnComplete(done);
}

void InteractableHallMonitor::TurnToScannerAndQueue() {
    eng::SceneObject* scanner = securityScanner.Get();
    // Without a scanner there is nothing to face, so the queue moves straight away.
    if (!scanner) return MoveQueue();
    TurnTo(scanner->transform(), kTurnSeconds, [this] { MoveQueue(); });
}

void InteractableHallMonitor::MoveQueue() {
    // The turn leading here is bound to the camera, so GiveUp does not cancel it and the run may
    // already be over.
    if (!running()) return;
    for (int i = checkIndex; i < static_cast<int>(studentsItems.size()); ++i) {
        InteractableStudent* s = studentsItems[i].student.Get();
        // The waiting pupils close up from the front: with `checkIndex` 2 and five pupils, numbers
        // 2, 3 and 4 go to places 0, 1 and 2. A pupil without a place stays put.
        eng::Transform* place = At(movePos, i - checkIndex);
        if (!s || !place) continue;
        WalkTo(*s, place->position(), kQueueWalk).OnComplete([ref = eng::Ref<InteractableStudent>(s)] {
            if (ref) StopWalking(*ref);
        });
        eng::DORotate(s->transform(), place->eulerAngles(), kQueueTurn).SetTarget(s->transform());
    }
    // Cleared for each pupil, because ScanDone only ever sets it to true.
    isStudentGuilty = false;
    // The index is in range: StartInspection refuses an empty queue and NextStudent checks the
    // bound before coming back here.
    selectedStudent = studentsItems[checkIndex].student;
    // A pupil destroyed while waiting leaves nobody to scan, so the whole inspection is given up.
    if (!selectedStudent) return GiveUp("the pupil next in the queue");
    if (UI_HallMonitor* panel = uiPanel.Get()) panel->EnableInspection(checkIndex);
}

// Sound and particles are optional; the result comes from the timer, 3.5 s later in ScanDone.
void InteractableHallMonitor::Search() {
    if (!running() || !selectedStudent) return;
    if (scanSound) EventManager::Sounds::PlaySoundOneShotClip.Raise(scanSound, 1.f);
    if (eng::ParticleSystem* fx = scanEffect.Get()) fx->Play();
    eng::Ref<InteractableHallMonitor> self = this;
    eng::Tween::DelayedCall(kScanSeconds, [self] {
        if (self) self->ScanDone();
    }).SetTarget(*this);
}

// The first match wins if the pupil carries several of the type; null means none was found.
InspectionItem* InteractableHallMonitor::FindItemOn(InteractableStudent& student, ItemType type) const {
    std::vector<InspectionItem*> all = student.gameObject().GetComponentsInChildren<InspectionItem>(true);
    auto it = std::ranges::find_if(all, [type](InspectionItem* i) { return i->data.type == type; });
    return it == all.end() ? nullptr : *it;
}

void InteractableHallMonitor::ScanDone() {
    InteractableStudent* s = selectedStudent.Get();
    if (!running() || !s) return;
    auto entry = std::ranges::find_if(studentsItems, [s](const StudentItem& e) { return e.student == s; });
    if (entry == studentsItems.end()) return;
    const InspectionItemData item = entry->item;
    // Each pupil has one item to find, harmless or not. ItemFound counts this down, and a report
    // arriving at zero is ignored.
    itemsToFind = 1;
    AI_ItemRefrences* refs = s->items();
    bool shown = refs && refs->EnableItem(item.type);
    InspectionItem* hidden = FindItemOn(*s, item.type);
    // Both halves are needed: the item switched on through the pupil's references and an
    // InspectionItem of the same type that can be reported as found.
    if (!shown || !hidden) {
        eng::Log::Error("Critical: {} Not Found On Student", game::ToString(item.type));
        // Nothing on the pupil could ever be found, so the pat-down would wait for ever.
        return GiveUp(std::string("the item ") + game::ToString(item.type) + " on " + s->gameObject().name);
    }
    // Checked before the pupil walks up, because after the find the run continues only from the
    // callback of the item's reveal animation.
    if (!InspectionItem::HasReveal(item.type)) {
        eng::Log::Error("InteractableHallMonitor on {}: {} has no reveal", gameObject().name,
                        game::ToString(item.type));
        return GiveUp(std::string("a reveal for ") + game::ToString(item.type));
    }
    if (!item.isSafe) isStudentGuilty = true;
    s->GiveExpression(Expression::None, ExpressionSounds::Thinking, kFaceSeconds);
    eng::Transform* stand = At(inspectionPos, 0);
    eng::Ref<InteractableHallMonitor> self = this;
    // Movement is enabled on arrival, so the pat-down cannot begin while the pupil is still
    // walking. Both Refs are tested because either object may be gone by then.
    WalkTo(*s, stand->position(), kQueueWalk).OnComplete([self, ref = eng::Ref<InteractableStudent>(s)] {
        if (!self || !ref) return;
        if (UI_HallMonitor* panel = self->uiPanel.Get()) panel->EnableMovement();
        StopWalking(*ref);
        if (AI_Animator* a = ref->animator()) a->CrossFadeState("HandsUp");
    });
}

void InteractableHallMonitor::ItemFound(InspectionItem* item) {
    if (!running() || !item) return;
    // Catches a second report for the same pupil as well as one that comes before the scan is
    // done.
    if (itemsToFind <= 0) {
        eng::Log::Warning("Shouldn't be Here");
        return;
    }
    --itemsToFind;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::UI_Click, 1.f);
    // Kept for Revealed, which names it in the report, and for Judged, which hides it.
    foundItem = item;
    if (InteractableStudent* s = selectedStudent.Get())
        if (AI_Animator* a = s->animator()) a->CrossFadeState("Movement");
    eng::Ref<InteractableHallMonitor> self = this;
    item->Animate([self] {
        if (self) self->Revealed();
    });
}

void InteractableHallMonitor::Revealed() {
    InteractableStudent* s = selectedStudent.Get();
    if (!running() || !s) return;
    UI_HallMonitor* panel = uiPanel.Get();
    if (panel) panel->DisableMovement();
    // Nothing waits for this turn, so it has no follow-up and the verdict can be asked for while
    // the view is still moving.
    if (eng::SceneObject* scanner = securityScanner.Get())
        TurnTo(scanner->transform(), kTurnSeconds, nullptr);
    InspectionItem* item = foundItem.Get();
    // If the item has gone meanwhile, the report is built with the name of `ItemType::None`.
    std::string report =
        std::string("Found with a ") + game::ToString(item ? item->data.type : ItemType::None);
    // Set before the panel is asked, so a verdict raised from within that call is still accepted.
    _awaitingJudgement = true;
    if (panel) panel->JudgeStudent(isStudentGuilty, s->gameObject().name, report);
    if (ExpressionsHandler* face = s->expressions.Get())
        face->SetFacialExpression(isStudentGuilty ? Expression::Sad : Expression::Smile);
}

// `arrest` is the verdict given and alone decides where the pupil goes; it is not compared with
// `isStudentGuilty` here.
void InteractableHallMonitor::Judged(bool arrest) {
    if (!running() || !_awaitingJudgement) return;
    // Cleared first, so a second verdict for the same pupil is ignored.
    _awaitingJudgement = false;
    if (InspectionItem* item = foundItem.Get()) item->HideItem();
    foundItem = nullptr;
    eng::Ref<InteractableStudent> s = selectedStudent;
    // A vanished pupil is passed over instead of stalling the queue.
    if (!s) return NextStudent();
    if (AI_Animator* a = s->animator()) a->SetUpperBody(arrest ? "Rejected" : "Success", kBlend);
    s->GiveExpression(arrest ? Expression::Sad : Expression::Smile,
                      arrest ? ExpressionSounds::Failure : ExpressionSounds::Celebrate, kFaceSeconds);
    // Uses the same delay as the push below, so sound and movement start together.
    eng::Tween::DelayedCall(kPushDelay, [] {
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    }).SetTarget(*this);
    eng::Transform& t = s->transform();
    // An arrested pupil is pushed 1.7 units along its own facing, a cleared one the same distance
    // backwards. The end point is fixed now, so the pupil should stay where it is during the
    // delay.
    eng::Vector3 to = t.position() + t.forward() * (arrest ? kPushDistance : -kPushDistance);
    eng::Ref<InteractableHallMonitor> self = this;
    // Seat follows after the 1.5 s delay and the 0.25 s push, 1.75 s after the verdict.
    eng::DOMove(t, to, kPushSeconds)
        .SetDelay(kPushDelay)
        .SetEase(eng::Ease::InBack, kPushOvershoot)
        .SetTarget(t)
        .OnComplete([self, s, arrest] {
            if (self) self->Seat(s, arrest);
        });
}

void InteractableHallMonitor::Seat(eng::Ref<InteractableStudent> student, bool arrest) {
    // The push is bound to the pupil's transform and outlives GiveUp's kill, so the run may have
    // ended by now.
    if (!running()) return;
    InteractableStudent* s = student.Get();
    // The counters double as the next free index. When the list is used up the pupil stays where
    // the push left it, an error is logged and the queue goes on.
    eng::Transform* spot = arrest ? At(punishPos, punishments) : At(seats, currSeat);
    if (s && spot) s->transform().SetPositionAndRotation(spot->position(), spot->rotation());
    if (s && !spot)
        eng::Log::Error("InteractableHallMonitor on {}: no {} {} for {}", gameObject().name,
                        arrest ? "punishment spot" : "seat", arrest ? punishments : currSeat,
                        s->gameObject().name);
    if (AI_Animator* a = s ? s->animator() : nullptr) {
        if (arrest) {
            a->SetUpperBody("Idle", kBlend);
            a->CrossFadeState("HandsUp");
        } else {
            a->CrossFadeState("SitIdle");
        }
    }
    // The counter advances even if the pupil or the spot was missing, so the following pupils
    // simply take later spots.
    if (arrest)
        ++punishments;
    else
        ++currSeat;
    NextStudent();
}

void InteractableHallMonitor::NextStudent() {
    ++checkIndex;
    // With three pupils the indexes 1 and 2 continue the queue and 3 ends the inspection.
    if (checkIndex < static_cast<int>(studentsItems.size())) return TurnToScannerAndQueue();
    EndInspection();
}

// A copy of the Refs, so that a delayed release does not depend on `studentsItems`, which the next
// matching task clears.
std::vector<eng::Ref<InteractableStudent>> InteractableHallMonitor::Pupils() const {
    std::vector<eng::Ref<InteractableStudent>> pupils;
    for (const StudentItem& e : studentsItems)
        pupils.push_back(e.student);
    return pupils;
}

void InteractableHallMonitor::EndInspection() {
    eng::Tween::DelayedCall(kReleaseAfter, [pupils = Pupils()] { Release(pupils); }).SetTarget(*this);
    Listen(false);
    // Detached before the hand-back closes the panel; otherwise that close would be taken for the
    // player leaving and end in GiveUp.
    EventManager::UI::OnUIClose.Detach(this, &InteractableHallMonitor::OnPanelClosed);
    eng::Ref<InteractableHallMonitor> self = this;
    _frame.HandBack(
        InteractionTarget::HallMonitor_End,
        [self] {
            if (!self) return;
            if (UI_HallMonitor* panel = self->uiPanel.Get()) panel->Close();
            self->uiPanel = nullptr;
        },
        nullptr);
    // The scanner and the doors are put back on a separate timer, independent of the hand-back.
    // The doors are unlocked before they are closed.
    eng::Tween::DelayedCall(kResetAfter, [self] {
        if (!self) return;
        Show(self->securityScanner, false);
        for (const auto& d : self->doors)
            if (Interactable_SingleDoor* door = d.Get()) {
                door->isUnlocked = true;
                door->Close();
            }
    }).SetTarget(*this);
}

void InteractableHallMonitor::OnPanelClosed() {
    UI_HallMonitor* panel = uiPanel.Get();
    UIPanel* own = panel ? panel->gameObject().GetComponent<UIPanel>() : nullptr;
    // Any panel closing arrives here. It matters only during a run, and only if our panel is gone
    // or its UIPanel has reported.
    if (!running() || (panel && (!own || !own->reported()))) return;
    // Emptied before GiveUp, which would otherwise close the same panel again.
    uiPanel = nullptr;
    GiveUp("the panel UI_HallMonitor, closed during the inspection,");
}

// The common way out for a run that cannot continue; `missing` is passed on to the frame to name
// what was lacking.
void InteractableHallMonitor::GiveUp(const std::string& missing) {
    // Has to come before the panel is closed below, or that close would lead back into this
    // method.
    EventManager::UI::OnUIClose.Detach(this, &InteractableHallMonitor::OnPanelClosed);
    // Stops the timers bound to the monitor. Tweens on the pupils and the player run on, which is
    // why MoveQueue and Seat test `running()` themselves.
    eng::Tween::Kill(*this);
    Listen(false);
    _awaitingJudgement = false;
    // Released at once, unlike the delayed release of a normal end.
    Release(Pupils());
    if (UI_HallMonitor* panel = uiPanel.Get()) panel->Close();
    uiPanel = nullptr;
    Show(securityScanner, false);
    for (const auto& d : doors)
        if (Interactable_SingleDoor* door = d.Get()) door->isUnlocked = true;
    _frame.Abandon(missing);
}

std::string InteractableHallMonitor::scanSoundName() const {
    return scanSound ? scanSound->name : std::string{};
}

// An empty name clears the sound, matching the empty string the getter returns for none, so a
// saved value reads back the same.
void InteractableHallMonitor::SetScanSoundName(const std::string& name) {
    scanSound = name.empty() ? nullptr : eng::AudioClip::Load(name);
}

// The scan sound is stored by name through a getter and setter, since the clip itself has to be
// loaded. Queue and verdict state is not listed, as it is rebuilt for each task or run.
void InteractableHallMonitor::Reflect(eng::FieldTable<InteractableHallMonitor>& f) {
    f.Add("pupils", &InteractableHallMonitor::pupils)
        .Add("securityScanner", &InteractableHallMonitor::securityScanner)
        .Add("scanEffect", &InteractableHallMonitor::scanEffect)
        .Add("doors", &InteractableHallMonitor::doors)
        .Add("trigger", &InteractableHallMonitor::trigger)
        .Add("zone", &InteractableHallMonitor::zone)
        .Add("inspectionPos", &InteractableHallMonitor::inspectionPos)
        .Add("movePos", &InteractableHallMonitor::movePos)
        .Add("seats", &InteractableHallMonitor::seats)
        .Add("punishPos", &InteractableHallMonitor::punishPos)
        .Add("data", &InteractableHallMonitor::data)
        .AddProperty<std::string>("scanSound", &InteractableHallMonitor::scanSoundName,
                                  &InteractableHallMonitor::SetScanSoundName, std::string{});
}

}  // namespace game
