/*
 * Runs the paper hand-out from its task to the duty that follows. A matching task arms the zone
 * and records pupils and paper poses; IdleInteraction and the delayed TakeOver then swap cameras
 * and open the panel. OnSwipe sends the next paper to the free desk nearest the thrown point, and
 * once no desk is free StartWriting starts the panel's timer. FinishTest brings the papers back,
 * WrapUp dismisses the pupils, and HandOverCamera glides to the player's view. isTestActive gates
 * the run, and testPositions and students are matched by index.
 */
#include "game/school/PaperDistribution.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/WaypointIndicator.h"
#include "game/framework/UIPanel.h"
#include "game/interaction/HintOutline.h"
#include "game/interaction/Interactable_SingleDoor.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/AIManager.h"
#include "game/progression/AI_Animator.h"
#include "game/progression/AI_ItemRefrences.h"
#include "game/progression/InteractableStudent.h"
#include "game/progression/Task.h"
#include "game/school/InteractableDrawTest.h"
#include "game/school/UI_PaperDistribution.h"

namespace game {

namespace {
constexpr float kFadeSeconds = 2.f;
constexpr float kBlend = 0.05f;
constexpr float kLookSeconds = 0.25f;
constexpr float kThrowSeconds = 0.5f;
constexpr float kThrowPower = 0.5f;
constexpr float kReturnPower = 1.f;
constexpr float kHandOverSeconds = 0.5f;
constexpr float kPatrolDelay = 0.05f;
constexpr float kSmileSeconds = 3.f;
const eng::Vector3 kLookEuler{15.f, 0.f, 0.f};

void Show(const eng::Ref<eng::SceneObject>& o, bool on) {
    if (eng::SceneObject* s = o.Get()) s->SetActive(on);
}

void Outline(const eng::Ref<eng::Transform>& paper, bool on) {
    if (eng::Transform* t = paper.Get())
        if (eng::Outline* o = t->gameObject().GetComponent<eng::Outline>()) o->SetEnabled(on);
}
}  // namespace

// Searches by straight 3D distance. On a tie the earlier desk wins, since the comparison is
// strict: distances 3, 1 and 1 give index 1. An empty list gives no value, which OnThrow takes as
// nothing to do.
std::optional<size_t> PaperDistribution::NearestDesk(const std::vector<eng::Vector3>& desks,
                                                     eng::Vector3 point) {
    std::optional<size_t> best;
    float bestDistance = 0.f;
    for (size_t i = 0; i < desks.size(); ++i) {
        const float d = glm::length(desks[i] - point);
        if (!best || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

void PaperDistribution::Awake() {
    BaseInteractable::Awake();
    Arm(false);
    Show(fillSound, false);
}

void PaperDistribution::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &PaperDistribution::OnTaskActivated);
}

void PaperDistribution::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &PaperDistribution::OnTaskActivated);
    // The run's hooks are attached later, in IdleInteraction and TakeOver, but dropped here too,
    // so that an object disabled midway isn't called by those events.
    HookRun(false);
    EventManager::UI::OnUIClose.Detach(this, &PaperDistribution::OnPanelClosed);
}

// Covers the events that matter during a run. IdleInteraction attaches them; a failed TakeOver,
// OnPanelClosed, OnFinish and OnDisable detach them.
void PaperDistribution::HookRun(bool attach) {
    eng::Hook(attach, OnSwipe, this, &PaperDistribution::OnThrow);
    eng::Hook(attach, FinishTest, this, &PaperDistribution::OnFinish);
}

void PaperDistribution::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

void PaperDistribution::OnTaskActivated(std::shared_ptr<Task> task) {
    if (!task || task->taskMiniGameType != testType || running()) return;
    testIndex = 0;
    // A working copy that OnThrow shrinks; testPositions keeps the full order needed to find a
    // desk's pupil.
    availableTestPositions = testPositions;
    _thisTask = task;
    // The door is opened, then locked; TakeOver sets isUnlocked before it closes it again.
    if (Interactable_SingleDoor* d = door.Get()) {
        d->Open();
        d->Lock();
    }
    Arm(true);
    // Arming again starts the register afresh: a pupil listed once more would take a second desk's paper.
    students.clear();
    for (const TaskAi& who : task->taskCharacters) {
        InteractableStudent* s = AIManager::Lookup(pupils, who.character);
        // A skipped role leaves no gap: if the second character has no pupil, the third gets index
        // 1 and with it the desk testPositions[1].
        if (!s || std::ranges::any_of(students, [s](const auto& r) { return r.Get() == s; })) continue;
        students.push_back(s);
    }
    // The poses are taken before the first throw; OnPanelClosed and OnFinish send the papers back
    // to them.
    orgTestPos.clear();
    orgTestRot.clear();
    for (const auto& paper : tests3D)
        if (eng::Transform* t = paper.Get()) {
            t->gameObject().SetActive(true);
            orgTestPos.push_back(t->position());
            orgTestRot.push_back(t->eulerAngles());
        }
}

void PaperDistribution::OnTriggerEnter(eng::Collider& other) {
    if (!_armed || running()) return;
    if (!other.gameObject().GetComponent<PlayerInteractionHandler>()) return;
    Interact(nullptr);
}

// Starts the run. isTestActive is set and the swipe events are hooked at once, while the move to
// the desks waits for kTakeOverAfter, after the fade has been requested.
void PaperDistribution::IdleInteraction(IPickable* pickable) {
    if (running()) return;
    BaseInteractable::IdleInteraction(pickable);
    isTestActive = true;
    _frame.TakeOverPlayer(true);
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None,
                                                   InteractionTarget::PaperDistribution_Start);
    Arm(false);
    // Arm has just hidden the zone along with switching off the collider, so it is shown again
    // until TakeOver puts it away.
    Show(zone, true);
    for (const auto& paper : tests3D)
        Outline(paper, true);
    EventManager::UI::DoFadeAnim.Raise(kFadeSeconds);
    HookRun(true);
    eng::Ref<PaperDistribution> self = this;
    eng::Tween::DelayedCall(kTakeOverAfter, [self] {
        if (self) self->TakeOver();
    }).SetTarget(*this);
}

// Prepares door, pupils and player, swaps the cameras and opens the panel. The panel comes last,
// so a failure there has to undo the hooks and the camera swap.
void PaperDistribution::TakeOver() {
    if (Interactable_SingleDoor* d = door.Get()) {
        d->isUnlocked = true;
        d->Close();
    }
    for (const auto& s : students)
        if (InteractableStudent* st = s.Get())
            if (AI_Animator* a = st->animator()) a->SetUpperBody("RaiseHand", kBlend);
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    if (eng::Transform* root = PlayerRoot(); root && interactionPos)
        root->SetPositionAndRotation(interactionPos->position(), interactionPos->rotation());
    eng::Camera* player = ActivityHandBack::PlayerCamera();
    // The player's camera is turned although it is switched off below: HandOverCamera later glides
    // to its pose, so this is the view the player returns to.
    if (player)
        eng::DOLocalRotate(player->transform(), kLookEuler, kLookSeconds).SetTarget(player->transform());
    EventManager::Tasks::StartTaskMiniGame.Raise(_thisTask);
    Show(zone, false);
    if (player) player->SetEnabled(false);
    if (eng::Camera* own = testCamera.Get()) own->SetEnabled(true);
    eng::SceneObject* opened =
        EventManager::UI::OpenPanel.Raise(UIPanels::UI_PaperDistribution, CanvasType::ScreenSpace)
            .value_or(nullptr);
    UI_PaperDistribution* panel = opened ? opened->GetComponent<UI_PaperDistribution>() : nullptr;
    // Without the panel or the duty's own camera the swap is reversed before Abandon. If both are
    // missing, the message names the panel.
    if (!panel || !testCamera) {
        if (opened) UIPanel::CloseOrDestroy(*opened);
        HookRun(false);
        isTestActive = false;
        if (eng::Camera* own = testCamera.Get()) own->SetEnabled(false);
        if (player) player->SetEnabled(true);
        return _frame.Abandon(panel ? "its own camera" : "the panel UI_PaperDistribution");
    }
    uiPanel = panel;
    panel->cam = testCamera;
    // Attached once the panel is up, so a close raised while it opens isn't taken for the end of
    // this run.
    EventManager::UI::OnUIClose.Attach(this, &PaperDistribution::OnPanelClosed);
}

// Ends the run early when its panel is closed. The event doesn't say which panel closed, so it
// counts if uiPanel is gone or its UIPanel has reported; otherwise the run goes on.
void PaperDistribution::OnPanelClosed() {
    UI_PaperDistribution* panel = uiPanel.Get();
    UIPanel* own = panel ? panel->gameObject().GetComponent<UIPanel>() : nullptr;
    if (!isTestActive || (panel && (!own || !own->reported()))) return;
    EventManager::UI::OnUIClose.Detach(this, &PaperDistribution::OnPanelClosed);
    HookRun(false);
    uiPanel = nullptr;
    isTestActive = false;
    Show(fillSound, false);
    for (size_t i = 0; i < tests3D.size() && i < orgTestPos.size(); ++i)
        if (eng::Transform* t = tests3D[i].Get()) {
            // A throw still in flight would carry the paper away from the place restored below.
            eng::Tween::Kill(*t);
            t->SetPosition(orgTestPos[i]);
            t->SetEulerAngles(orgTestRot[i]);
        }
    for (const auto& s : students)
        if (InteractableStudent* st = s.Get()) {
            if (AI_ItemRefrences* items = st->items()) items->DisableAllItems();
            st->StartPatrolForcefully(kPatrolDelay);
        }
    if (eng::Camera* cam = testCamera.Get()) cam->SetEnabled(false);
    if (eng::Camera* player = ActivityHandBack::PlayerCamera()) player->SetEnabled(true);
    _frame.Abandon("the panel UI_PaperDistribution, closed during the run,");
}

// Serves the free desk nearest the thrown point with the next paper in list order. Without a free
// desk or a paper left, the throw is ignored.
void PaperDistribution::OnThrow(eng::Vector3 point) {
    if (!isTestActive) return;
    std::vector<eng::Vector3> free;
    for (const auto& d : availableTestPositions)
        free.push_back(d ? d->position() : eng::Vector3{1e9f});
    const std::optional<size_t> nearest = NearestDesk(free, point);
    if (!nearest || static_cast<size_t>(testIndex) >= tests3D.size()) return;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Swoosh, 1.f);
    // Copied before the erase, which would invalidate a reference into the vector.
    eng::Ref<eng::Transform> desk = availableTestPositions[*nearest];
    availableTestPositions.erase(availableTestPositions.begin() + static_cast<std::ptrdiff_t>(*nearest));
    auto seat = std::ranges::find(testPositions, desk);
    // The index comes from the full list. If desk 0 was served first, desk 2 sits at 1 in
    // availableTestPositions but is still 2 here, and students[2] is its pupil.
    const size_t index = static_cast<size_t>(seat - testPositions.begin());
    // A desk beyond the number of pupils still takes a paper, just with nobody to start writing.
    if (index < students.size())
        if (InteractableStudent* s = students[index].Get()) {
            if (AI_ItemRefrences* items = s->items()) items->EnableItem(ItemType::Pencil);
            if (AI_Animator* a = s->animator()) a->SetUpperBody("Writing", kBlend);
            Show(s->arrow, false);
        }
    if (UI_PaperDistribution* panel = uiPanel.Get()) panel->ShowEmoji();
    eng::Ref<eng::Transform> paper = tests3D[static_cast<size_t>(testIndex)];
    if (eng::Transform* t = paper.Get(); t && desk) {
        Outline(paper, false);
        eng::DOJump(*t, desk->position(), kThrowPower, 1, kThrowSeconds).SetTarget(*t);
        // The turn lasts as long as the jump, so its completion marks the landing and plays the
        // sound.
        eng::DORotate(*t, desk->eulerAngles(), kThrowSeconds).SetTarget(*t).OnComplete([] {
            EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Perfect, 1.f);
        });
    }
    ++testIndex;
    // The throw that takes the last free desk starts the writing; with four desks, that is the
    // fourth.
    if (availableTestPositions.empty()) StartWriting();
}

void PaperDistribution::StartWriting() {
    Show(fillSound, true);
    UI_PaperDistribution* panel = uiPanel.Get();
    if (!panel) return;
    eng::Ref<eng::SceneObject> sound = fillSound;
    // The callback holds the sound object itself, so it works without this duty.
    panel->StartTest(kWritingSeconds, [sound] { Show(sound, false); });
}

// Sends the papers back and lets the pupils idle until WrapUp. Detaching the run's hooks first
// means later swipes, or a second finish, no longer reach this duty.
void PaperDistribution::OnFinish() {
    if (!isTestActive) return;
    HookRun(false);
    // The bell has rung: the hand-over goes on even if the panel is backed out of now.
    EventManager::UI::OnUIClose.Detach(this, &PaperDistribution::OnPanelClosed);
    for (size_t i = 0; i < tests3D.size() && i < orgTestPos.size(); ++i)
        if (eng::Transform* t = tests3D[i].Get()) {
            // The papers leave one after another: the first at once, the fourth after three times
            // kReturnStagger. Jump and turn share the delay so they stay together.
            const float delay = static_cast<float>(i) * kReturnStagger;
            eng::DOJump(*t, orgTestPos[i], kReturnPower, 1, kThrowSeconds).SetDelay(delay).SetTarget(*t);
            eng::DORotate(*t, orgTestRot[i], kThrowSeconds).SetDelay(delay).SetTarget(*t);
        }
    for (const auto& s : students)
        if (InteractableStudent* st = s.Get())
            if (AI_Animator* a = st->animator()) a->CrossFadeState("Idle");
    eng::Ref<PaperDistribution> self = this;
    eng::Tween::DelayedCall(kWrapUpAfter, [self] {
        if (self) self->WrapUp();
    }).SetTarget(*this);
}

void PaperDistribution::WrapUp() {
    for (const auto& s : students)
        if (InteractableStudent* st = s.Get()) {
            if (AI_ItemRefrences* items = st->items()) items->DisableAllItems();
            st->StartPatrolForcefully(kPatrolDelay);
            st->GiveExpression(Expression::Smile, ExpressionSounds::None, kSmileSeconds);
        }
    // With the lists empty, the loops that return papers have nothing to do until the next task
    // records new poses.
    orgTestPos.clear();
    orgTestRot.clear();
    if (UI_PaperDistribution* panel = uiPanel.Get()) panel->Close();
    uiPanel = nullptr;
    isTestActive = false;
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, InteractionTarget::PaperDistribution_End);
    HandOverCamera();
}

// Glides the duty's camera to the pose and field of view of the player's, so the switch shows no
// jump; if either is missing, the switch is immediate. A delayed call then resets the duty's
// camera and passes control on.
void PaperDistribution::HandOverCamera() {
    eng::Camera* own = testCamera.Get();
    eng::Camera* player = ActivityHandBack::PlayerCamera();
    eng::Ref<PaperDistribution> self = this;
    eng::Ref<eng::Camera> ownRef = own;
    // Saved before the glide, so the next run starts from the same view. The fallback values are
    // not applied, as the restore is skipped without a camera.
    const eng::Vector3 savedPos = own ? own->transform().position() : eng::Vector3{0.f};
    const eng::Vector3 savedEuler = own ? own->transform().eulerAngles() : eng::Vector3{0.f};
    const float savedFov = own ? own->fieldOfView : 60.f;
    if (own && player) {
        eng::Transform& t = own->transform();
        eng::Tween::To<float>(
            *own, [ownRef] { return ownRef ? ownRef->fieldOfView : 0.f; },
            [ownRef](float v) {
                if (ownRef) ownRef->fieldOfView = v;
            },
            player->fieldOfView, kHandOverSeconds)
            .SetEase(eng::Ease::OutCubic);
        eng::DORotate(t, player->transform().eulerAngles(), kHandOverSeconds).SetTarget(t);
        eng::DOMove(t, player->transform().position(), kHandOverSeconds)
            .SetTarget(t)
            .OnComplete([self, ownRef] {
                if (!self) return;
                // The player's camera goes on before the other goes off, so the switch leaves no
                // gap between them.
                if (eng::Camera* p = ActivityHandBack::PlayerCamera()) p->SetEnabled(true);
                if (ownRef) ownRef->SetEnabled(false);
            });
    } else {
        if (player) player->SetEnabled(true);
        if (own) own->SetEnabled(false);
    }
    eng::Tween::DelayedCall(kDrawTestAfter, [self, ownRef, savedPos, savedEuler, savedFov] {
        if (!self) return;
        if (eng::Camera* c = ownRef.Get()) {
            // The zoom is tied to the camera and the move and turn to its transform, so both are
            // killed; a tween still running would overwrite the restored view.
            eng::Tween::Kill(*c);
            eng::Tween::Kill(c->transform());
            c->SetEnabled(false);
            c->transform().SetPosition(savedPos);
            c->transform().SetEulerAngles(savedEuler);
            c->fieldOfView = savedFov;
        }
        self->_frame.HandOver();
        // With a following duty set, giving back input, HUD and hands is left to it, and the calls
        // below are skipped.
        if (InteractableDrawTest* next = self->drawTest.Get()) {
            next->Interact(nullptr);
            return;
        }
        // Nothing follows to give the player back, so this duty does it itself.
        EventManager::Tasks::EnableReminder.Raise();
        eng::WaypointIndicator::ShowAll();
        EventManager::UI::ShowHUD.Raise();
        EventManager::InputEvents::EnableInput.Raise();
        if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->EnableHands();
    }).SetTarget(*this);
}

// The state of a run, such as students and the saved poses, isn't listed, because OnTaskActivated
// rebuilds it.
void PaperDistribution::Reflect(eng::FieldTable<PaperDistribution>& f) {
    f.Add("testType", &PaperDistribution::testType, TaskMiniGameType::PaperDistribution)
        .Add("pupils", &PaperDistribution::pupils)
        .Add("interactionPos", &PaperDistribution::interactionPos)
        .Add("testCamera", &PaperDistribution::testCamera)
        .Add("trigger", &PaperDistribution::trigger)
        .Add("zone", &PaperDistribution::zone)
        .Add("tests3D", &PaperDistribution::tests3D)
        .Add("testPositions", &PaperDistribution::testPositions)
        .Add("fillSound", &PaperDistribution::fillSound)
        .Add("door", &PaperDistribution::door)
        .Add("drawTest", &PaperDistribution::drawTest);
}

}  // namespace game
