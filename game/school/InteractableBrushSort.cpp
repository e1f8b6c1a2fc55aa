/*
 * Runs the brush table, which can be played again each time a matching task arrives. Start records
 * where the brushes lie, EnableInteraction puts them back there and arms the trigger, and the
 * player's entry leads through StartSorting and the camera flight to OpenPanel. Calls through
 * CheckSorting then count the brushes in place until all are sorted, after which the table hands
 * back control and is hidden later. The _armings counter keeps a hide left over from one run from
 * touching the next.
 */
#include "game/school/InteractableBrushSort.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/Task.h"
#include "game/school/PuzzleDutyParts.h"
#include "game/school/SortingBrush.h"
#include "game/school/UI_BrushSorting.h"

namespace game {

using namespace PuzzleDutyParts;

void InteractableBrushSort::Awake() {
    BaseInteractable::Awake();
    Arm(false);
}

void InteractableBrushSort::Start() {
    BaseInteractable::Start();
    // Cleared first, so the two lists match `brushes` index for index.
    brushPositions.clear();
    brushRotations.clear();
    for (const auto& ref : brushes) {
        SortingBrush* b = ref.Get();
        if (b) b->cam = tableCam;
        // A missing brush still gets an entry; without it, the third brush of a list with an empty
        // second would be restored to the wrong place.
        brushPositions.push_back(b ? b->transform().position() : eng::Vector3{0.f});
        // Position is kept in world space and rotation in local space, and EnableInteraction must
        // write them back in the same way.
        brushRotations.push_back(b ? b->transform().localEulerAngles() : eng::Vector3{0.f});
    }
}

void InteractableBrushSort::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractableBrushSort::OnTaskActive);
    Hooks(true);
}

void InteractableBrushSort::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &InteractableBrushSort::OnTaskActive);
    Hooks(false);
}

void InteractableBrushSort::Hooks(bool attach) {
    eng::Hook(attach, CheckSorting, this, &InteractableBrushSort::IsSorted);
    eng::Hook(attach, PlayStars, this, &InteractableBrushSort::PlayStarParticles);
}

// The flag, the collider and the zone marker change together, so the marker never shows a zone
// that is not armed.
void InteractableBrushSort::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

void InteractableBrushSort::OnTaskActive(std::shared_ptr<Task> task) {
    if (!task || task->taskData.empty() || !task->taskData[0]) return;
    if (task->taskData[0]->interactionTarget != interactableType || running()) return;
    EnableInteraction();
}

void InteractableBrushSort::EnableInteraction() {
    // Makes any hide timer from an earlier run out of date, as FinishOrganization explains.
    ++_armings;
    Show(game, true);
    for (size_t i = 0; i < brushes.size(); ++i) {
        SortingBrush* b = brushes[i].Get();
        // Before Start has run there are no recorded poses, and the brushes are then left as they
        // are.
        if (!b || i >= brushPositions.size()) continue;
        // A tween still moving the brush would carry it away from the pose set below, so it is
        // stopped first.
        eng::Tween::Kill(b->transform());
        b->isLocked = false;
        b->transform().SetPosition(brushPositions[i]);
        b->transform().SetLocalEulerAngles(brushRotations[i]);
    }
    _finished = false;
    Arm(true);
}

void InteractableBrushSort::OnTriggerEnter(eng::Collider& other) {
    if (_armed && !running() && IsPlayer(other)) Interact(nullptr);
}

void InteractableBrushSort::IdleInteraction(IPickable* pickable) {
    if (running()) return;
    BaseInteractable::IdleInteraction(pickable);
    StartSorting();
}

void InteractableBrushSort::StartSorting() {
    _frame.TakeOverPlayer(true);
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    // Disarmed for the whole activity; EnableInteraction is what arms the table again.
    Arm(false);
    ActivityFrame::View view;
    view.form = ActivityCameraForm::Fly;
    view.own = tableCam;
    view.outSeconds = kFlyOutSeconds;
    view.fovOutSeconds = kFovOutSeconds;
    _frame.CameraIn(view, [self = eng::Ref<InteractableBrushSort>(this)] {
        if (self) self->OpenPanel();
    });
}

void InteractableBrushSort::OpenPanel() {
    // The flight takes time, so the activity may be over when this is called.
    if (!running()) return;
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    UI_BrushSorting* panel = OpenScreenPanelAs<UI_BrushSorting>(UIPanels::UI_BrushSorting);
    if (!panel) return _frame.Abandon("the panel UI_BrushSorting");
    uiPanel = panel;
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(true);
}

void InteractableBrushSort::IsSorted() {
    // Drops outside a run, or after the last brush was placed, change neither the progress nor the
    // ending.
    if (!running() || _finished) return;
    int sorted = 0;
    // Every brush is asked: one lying on its line already is placed by any other brush's drop.
    for (const auto& ref : brushes)
        if (SortingBrush* b = ref.Get(); b && b->IsSorted()) ++sorted;
    // Empty entries count in the total but never as sorted, so each entry must hold a brush for
    // the run to finish. With 3 of 4 in place the panel gets 0.75; with no brushes at all it gets
    // 1 and the run finishes at once.
    const int total = static_cast<int>(brushes.size());
    if (UI_BrushSorting* panel = uiPanel.Get())
        panel->UpdateProgress(total ? float(sorted) / float(total) : 1.f);
    if (sorted == total) FinishOrganization();
}

void InteractableBrushSort::FinishOrganization() {
    // Set before the effects and timers, so that another check cannot start them twice.
    _finished = true;
    Play(completionParticles);
    Play(confettie);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success3, 1.f);
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(false);
    After(*this, kHandBackAfter, [this] { HandBack(); });
    // The count is captured when the timer starts. If it was 1 and a new task has raised it to 2
    // by the time the timer fires, the table is in use again and stays visible.
    After(*this, kHideAfter, [this, armings = _armings] {
        if (armings == _armings) Show(game, false);
    });
}

void InteractableBrushSort::HandBack() {
    eng::Ref<InteractableBrushSort> self = this;
    _frame.HandBack(
        InteractionTarget::BrushSorting1_End,
        [self] {
            if (!self) return;
            if (UI_BrushSorting* panel = self->uiPanel.Get()) panel->Close();
            // Dropped together with the closing, so later progress updates do not reach a closed
            // panel.
            self->uiPanel = nullptr;
        },
        nullptr);
}

void InteractableBrushSort::PlayStarParticles(eng::Transform* pos) {
    eng::ParticleSystem* p = starsParticle.Get();
    if (!p || !pos) return;
    // The stars are moved to the spot but not attached, so they stay there if the brush moves on.
    p->transform().SetPosition(pos->position());
    p->Play();
}

void InteractableBrushSort::Reflect(eng::FieldTable<InteractableBrushSort>& f) {
    f.Add("game", &InteractableBrushSort::game)
        .Add("zone", &InteractableBrushSort::zone)
        .Add("trigger", &InteractableBrushSort::trigger)
        .Add("tableCam", &InteractableBrushSort::tableCam)
        .Add("raycaster", &InteractableBrushSort::raycaster)
        .Add("brushes", &InteractableBrushSort::brushes)
        .Add("confettie", &InteractableBrushSort::confettie)
        .Add("completionParticles", &InteractableBrushSort::completionParticles)
        .Add("starsParticle", &InteractableBrushSort::starsParticle);
}

}  // namespace game
