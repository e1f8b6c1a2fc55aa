/*
 * Runs a duty in which sheets are fed one by one into a slot and shrink while the pointer is held.
 * A matching task restacks the sheets and arms the trigger; IdleInteraction starts the run, and
 * the panel opens after the camera flight. Update then passes the pointer state to InputStep,
 * which shreds or idles, and ShredPaper calls NextPaper whenever a sheet is used up. When no sheet
 * is left, FinishShredding stops the input and schedules the hand-back and the restacking.
 * canShred, paperHealth and currPaper carry the progress between frames.
 */
#include "game/school/InteractablePaperShredder.h"

#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/Task.h"
#include "game/school/PrimaryPointer.h"
#include "game/school/PuzzleDutyParts.h"
#include "game/school/UI_PaperShredding.h"

namespace game {

using namespace PuzzleDutyParts;

void InteractablePaperShredder::Awake() {
    BaseInteractable::Awake();
    _armed = false;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(false);
    Show(zone, false);
}

void InteractablePaperShredder::Start() {
    BaseInteractable::Start();
    // The rest position is kept because the shaking in ShredPaper is added to it afresh each time;
    // adding to the current position would let the body drift away.
    if (eng::Transform* s = shredder.Get()) shredderPos = s->localPosition();
    paperPostions.clear();
    paperRotations.clear();
    for (const auto& ref : papers) {
        eng::SceneObject* p = ref.Get();
        // Unset sheets get placeholder entries, so the two lists keep the same indices as papers.
        paperPostions.push_back(p ? p->transform().position() : eng::Vector3{0.f});
        paperRotations.push_back(p ? p->transform().eulerAngles() : eng::Vector3{0.f});
    }
}

void InteractablePaperShredder::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractablePaperShredder::OnTaskActive);
}

void InteractablePaperShredder::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &InteractablePaperShredder::OnTaskActive);
}

void InteractablePaperShredder::OnTaskActive(std::shared_ptr<Task> task) {
    if (!task || task->taskData.empty() || !task->taskData[0]) return;
    if (task->taskData[0]->interactionTarget != interactableType || running()) return;
    EnableInteraction();
}

// With restoreShape false only the positions return, and the sheets keep their shrunken scale
// until the next arming. Scale is not recorded in Start but set to 1, so the sheets are expected
// to have unit scale in the scene.
void InteractablePaperShredder::Restack(bool restoreShape) {
    for (size_t i = 0; i < papers.size() && i < paperPostions.size(); ++i) {
        eng::SceneObject* p = papers[i].Get();
        if (!p) continue;
        // A feed still in progress would pull the sheet back to the slot.
        eng::Tween::Kill(p->transform());
        p->transform().SetPosition(paperPostions[i]);
        if (!restoreShape) continue;
        p->transform().SetEulerAngles(paperRotations[i]);
        p->transform().SetLocalScale(eng::Vector3{1.f});
    }
}

void InteractablePaperShredder::EnableInteraction() {
    Restack(true);
    _armed = true;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(true);
    Show(zone, true);
}

void InteractablePaperShredder::OnTriggerEnter(eng::Collider& other) {
    if (_armed && !running() && IsPlayer(other)) Interact(nullptr);
}

void InteractablePaperShredder::IdleInteraction(IPickable* pickable) {
    if (running()) return;
    BaseInteractable::IdleInteraction(pickable);
    StartShredding();
}

void InteractablePaperShredder::StartShredding() {
    _frame.TakeOverPlayer(true);
    Show(dragArea, true);
    Show(zone, false);
    _armed = false;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(false);
    currPaper = 0;
    ActivityFrame::View view;
    view.form = ActivityCameraForm::Fly;
    view.own = shredCam;
    view.outSeconds = kFlyOutSeconds;
    _frame.CameraIn(view, [self = eng::Ref<InteractablePaperShredder>(this)] {
        if (self) self->OpenPanel();
    });
}

void InteractablePaperShredder::OpenPanel() {
    if (!running()) return;
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(true);
    UI_PaperShredding* panel = OpenScreenPanelAs<UI_PaperShredding>(UIPanels::UI_PaperShredding);
    if (!panel) return _frame.Abandon("the panel UI_PaperShredding");
    uiPanel = panel;
    NextPaper();
    _inputRunning = true;
}

// currPaper is the index of the next sheet on entry and the 1-based number of the fed sheet on
// return. With 3 sheets the calls leave it at 1, 2 and 3; the fourth finds index 3 past the end
// and finishes.
void InteractablePaperShredder::NextPaper() {
    const int i = currPaper;
    // Closed until the sheet has arrived, so holding the pointer during the feed shreds nothing.
    canShred = false;
    currPaper = i + 1;
    if (i >= static_cast<int>(papers.size())) return FinishShredding();
    eng::SceneObject* p = papers[static_cast<size_t>(i)].Get();
    eng::Transform* slot = targetPos.Get();
    eng::Ref<InteractablePaperShredder> self = this;
    auto fed = [self] {
        if (!self) return;
        self->canShred = true;
        self->paperHealth = 1.f;
    };
    // With no sheet or no slot there is nothing to move, so the step counts as fed at once and the
    // run can still go on to its end.
    if (!p || !slot) return fed();
    eng::DOMove(p->transform(), slot->position(), kFeedSeconds);
    // Both tweens last kFeedSeconds, so the end of the turn also marks the end of the move.
    eng::DORotate(p->transform(), slot->eulerAngles(), kFeedSeconds, eng::RotateMode::Fast).OnComplete(fed);
}

void InteractablePaperShredder::Update() {
    if (!_inputRunning) return;
    InputStep(PrimaryPointer::Read().held, eng::Time::deltaTime());
}

void InteractablePaperShredder::ShowGuideline(bool on) {
    if (UI_PaperShredding* panel = uiPanel.Get()) Show(panel->guideline, on);
}

// Takes the pointer state and the frame time as arguments and reads no input itself. The guideline
// shows only while the pointer is up.
void InteractablePaperShredder::InputStep(bool held, float dt) {
    if (held) {
        ShredPaper(dt);
        ShowGuideline(false);
        return;
    }
    ShowGuideline(true);
    StopHaptics();
    Show(shredSound, false);
}

void InteractablePaperShredder::ShredPaper(float dt) {
    if (!canShred) return;
    // Health reaches 0 in one step and the sheet is changed in the next held one, so the empty
    // sheet and its progress are shown first.
    if (paperHealth <= 0.f) {
        // Sound and haptics must stop here, because during the feed the canShred test returns
        // before anything else could stop them.
        Show(shredSound, false);
        StopHaptics();
        return NextPaper();
    }
    Show(shredSound, true);
    // currPaper is 1-based, so the sheet in the slot is at currPaper - 1.
    eng::SceneObject* paper = currPaper >= 1 && currPaper <= static_cast<int>(papers.size())
                                  ? papers[static_cast<size_t>(currPaper - 1)].Get()
                                  : nullptr;
    StartHaptic();
    Play(paperShred);
    // A full sheet takes 1 / kShredPerSecond seconds of holding; a rate of 0.5 would mean 2
    // seconds. The floor at 0 keeps the scale below from turning negative.
    paperHealth = std::max(0.f, paperHealth - kShredPerSecond * dt);
    if (eng::Transform* slot = targetPos.Get(); paper && slot) {
        paper->transform().SetLocalScale({1.f, paperHealth, 1.f});
        const eng::Vector3 s = slot->localPosition();
        // At health 0.75 the sheet has three quarters of its height and has gone a quarter of the
        // way from the slot's height to kSinkTo. The slot's local position is used as the sheet's
        // own, so both need the same parent space.
        paper->transform().SetLocalPosition(
            {s.x, eng::Mathf::Lerp(s.y, kSinkTo, eng::Mathf::Clamp01(1.f - paperHealth)), s.z});
    }
    if (eng::Transform* body = shredder.Get()) {
        // One random value serves all three axes, so the body shakes along a single diagonal.
        const float r = eng::Random::Range(0.f, kShake);
        body->SetLocalPosition(shredderPos + eng::Vector3{r, r, r});
    }
    // Sheets already done plus the used part of this one: the second of 4 sheets at health 0.5
    // gives (2 - 0.5) / 4 = 0.375.
    if (UI_PaperShredding* panel = uiPanel.Get())
        panel->UpdateProgress((float(currPaper) - paperHealth) / float(papers.size()));
}

void InteractablePaperShredder::StartHaptic() {
    // Called on each shredding frame, so a pulse already running is left alone instead of being
    // restarted.
    if (!_haptics.running()) _haptics.Start(*this, kHapticDelay);
}

void InteractablePaperShredder::StopHaptics() {
    _haptics.Stop(*this);
}

void InteractablePaperShredder::FinishShredding() {
    ShowGuideline(false);
    // From here Update no longer reads the pointer.
    _inputRunning = false;
    StopHaptics();
    Play(confettie);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success3, 1.f);
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(false);
    Show(dragArea, false);
    After(*this, kHandBackAfter, [this] { HandBack(); });
    After(*this, kRestackAfter, [this] {
        // Tested when the delay ends: if a new run has started by then, its sheets are in use and
        // must not be moved.
        if (!running()) Restack(false);
    });
}

void InteractablePaperShredder::HandBack() {
    eng::Ref<InteractablePaperShredder> self = this;
    _frame.HandBack(
        interactableType,
        [self] {
            if (!self) return;
            // The panel stays open until the frame calls this, not just until HandBack is entered.
            if (UI_PaperShredding* panel = self->uiPanel.Get()) panel->Close();
            self->uiPanel = nullptr;
        },
        nullptr);
}

void InteractablePaperShredder::Reflect(eng::FieldTable<InteractablePaperShredder>& f) {
    using H = InteractablePaperShredder;
    f.Add("shredder", &H::shredder)
        .Add("zone", &H::zone)
        .Add("trigger", &H::trigger)
        .Add("dragArea", &H::dragArea)
        .Add("shredCam", &H::shredCam)
        .Add("raycaster", &H::raycaster)
        .Add("papers", &H::papers)
        .Add("targetPos", &H::targetPos)
        .Add("shredSound", &H::shredSound)
        .Add("confettie", &H::confettie)
        .Add("paperShred", &H::paperShred);
}

}  // namespace game
