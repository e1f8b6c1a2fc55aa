/*
 * Runs a sorting duty on a board of blocks, from arming to clean-up. A matching task puts the
 * blocks back and switches the trigger on; IdleInteraction then starts the run, the camera flies
 * in, and the panel opens once it arrives. From there the blocks drive the flow: each
 * CheckCompletion notice makes IsSorted recount, and a full count leads through timed steps to
 * FinishOrganization and HandBack. _frame holds the running state, while _armed gates the trigger
 * and _finishing keeps the finish from being scheduled twice.
 */
#include "game/school/InteractableJigsaw.h"

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/Task.h"
#include "game/school/JigsawBlock.h"
#include "game/school/PuzzleDutyParts.h"
#include "game/school/UI_JigsawPuzzle.h"

namespace game {

using namespace PuzzleDutyParts;

void InteractableJigsaw::Awake() {
    BaseInteractable::Awake();
    Arm(false);
}

void InteractableJigsaw::Start() {
    BaseInteractable::Start();
    // An unset block still gets an entry, a zero vector, so that index i means the same block in
    // both lists when PutBlocksBack pairs them.
    blockPositions.clear();
    for (const auto& ref : blocks) {
        JigsawBlock* b = ref.Get();
        if (b) b->cam = canvasCam;
        blockPositions.push_back(b ? b->transform().position() : eng::Vector3{0.f});
    }
}

void InteractableJigsaw::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractableJigsaw::OnTaskActive);
    Hooks(true);
}

void InteractableJigsaw::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &InteractableJigsaw::OnTaskActive);
    Hooks(false);
}

// Both notifications are static, so a block's notice reaches every enabled board; IsSorted ignores
// it unless its own run is on.
void InteractableJigsaw::Hooks(bool attach) {
    eng::Hook(attach, CheckCompletion, this, &InteractableJigsaw::IsSorted);
    eng::Hook(attach, PlayStars, this, &InteractableJigsaw::PlayStarParticle);
}

void InteractableJigsaw::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

// Only the first taskData entry decides whether the task is for this board. A task that arrives
// during a run is dropped, not kept for later.
void InteractableJigsaw::OnTaskActive(std::shared_ptr<Task> task) {
    if (!task || task->taskData.empty() || !task->taskData[0]) return;
    if (task->taskData[0]->interactionTarget != interactableType || running()) return;
    EnableInteraction();
}

void InteractableJigsaw::PutBlocksBack() {
    for (size_t i = 0; i < blocks.size() && i < blockPositions.size(); ++i)
        if (JigsawBlock* b = blocks[i].Get()) {
            // A tween still moving the block would carry it off again after the reset.
            eng::Tween::Kill(b->transform());
            b->transform().SetPosition(blockPositions[i]);
        }
}

void InteractableJigsaw::EnableInteraction() {
    ++_armings;
    // Rotations stay as the last run left them.
    PutBlocksBack();
    for (const auto& ref : blocks)
        if (JigsawBlock* b = ref.Get()) b->isLocked = false;
    _finishing = false;
    Arm(true);
    Show(game, true);
}

void InteractableJigsaw::OnTriggerEnter(eng::Collider& other) {
    if (_armed && !running() && IsPlayer(other)) Interact(nullptr);
}

void InteractableJigsaw::IdleInteraction(IPickable* pickable) {
    if (running()) return;
    BaseInteractable::IdleInteraction(pickable);
    StartSorting();
}

void InteractableJigsaw::StartSorting() {
    _frame.TakeOverPlayer(true);
    Arm(false);
    ActivityFrame::View view;
    view.form = ActivityCameraForm::Fly;
    view.own = canvasCam;
    view.outSeconds = kFlyOutSeconds;
    view.fovOutSeconds = kFovOutSeconds;
    _frame.CameraIn(view, [self = eng::Ref<InteractableJigsaw>(this)] {
        if (self) self->OpenPanel();
    });
}

// The flight ends some time after StartSorting returns, so the run may already be over when this
// is called.
void InteractableJigsaw::OpenPanel() {
    if (!running()) return;
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(true);
    UI_JigsawPuzzle* panel = OpenScreenPanelAs<UI_JigsawPuzzle>(UIPanels::UI_JigsawPuzzle);
    if (!panel) {
        // The raycaster went on before the panel was known to open, so this way out has to switch
        // it off again.
        if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(false);
        return _frame.Abandon("the panel UI_JigsawPuzzle");
    }
    uiPanel = panel;
    ShowHint();
}

// Both ends of the swipe are projected through the board's camera into viewport coordinates, so
// the hint fits only the view reached after the flight. Without a camera, a first block or its
// target there is no hint.
void InteractableJigsaw::ShowHint() {
    eng::Camera* cam = canvasCam.Get();
    JigsawBlock* first = blocks.empty() ? nullptr : blocks.front().Get();
    eng::Transform* place = first ? first->targetPos.Get() : nullptr;
    if (!cam || !place) return;
    const eng::Vector3 from = cam->WorldToViewportPoint(first->transform().position());
    const eng::Vector3 to = cam->WorldToViewportPoint(place->position());
    EventManager::TutorialOnboarding::ShowPointerSwipe3D.Raise({from.x, from.y}, {to.x, to.y}, kHintSeconds);
}

void InteractableJigsaw::IsSorted() {
    if (!running() || _finishing) return;
    int sorted = 0;
    for (const auto& ref : blocks)
        if (JigsawBlock* b = ref.Get(); b && b->IsSorted()) ++sorted;
    const int total = static_cast<int>(blocks.size());
    // With 3 of 12 blocks in place the panel gets 0.25; the casts keep the division from rounding
    // down to 0. An empty board reports 1 and goes on to finish.
    if (UI_JigsawPuzzle* panel = uiPanel.Get())
        panel->UpdateProgress(total ? float(sorted) / float(total) : 1.f);
    if (sorted != total) return;
    // Locked at once, so no drop in the wait before the finish can schedule a second one.
    _finishing = true;
    for (const auto& ref : blocks)
        if (JigsawBlock* b = ref.Get(); b && !b->isLocked) b->Place();
    After(*this, kFinishAfter, [this] { FinishOrganization(); });
}

void InteractableJigsaw::FinishOrganization() {
    Play(glow);
    Play(confettie);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success3, 1.f);
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(false);
    // Both delays count from here, so the clean-up comes 27 seconds after the hand-back begins.
    After(*this, kHandBackAfter, [this] { HandBack(); });
    // The count is copied now and compared later: if it was 1 here and the board was armed again
    // within the 30 seconds, it is 2 by then, and the blocks of the new round stay where they are.
    After(*this, kResetAfter, [this, armings = _armings] {
        if (armings != _armings) return;
        PutBlocksBack();
        Show(game, false);
    });
}

void InteractableJigsaw::HandBack() {
    eng::Ref<InteractableJigsaw> self = this;
    _frame.HandBack(
        interactableType,
        [self] {
            if (!self) return;
            if (UI_JigsawPuzzle* panel = self->uiPanel.Get()) panel->Close();
            self->uiPanel = nullptr;
        },
        nullptr);
}

// One particle system serves the whole board and is moved to each spot before it plays.
void InteractableJigsaw::PlayStarParticle(eng::Transform* pos) {
    eng::ParticleSystem* p = starParticles.Get();
    if (!p || !pos) return;
    p->transform().SetPosition(pos->position());
    p->Play();
}

void InteractableJigsaw::Reflect(eng::FieldTable<InteractableJigsaw>& f) {
    f.Add("zone", &InteractableJigsaw::zone)
        .Add("trigger", &InteractableJigsaw::trigger)
        .Add("canvasCam", &InteractableJigsaw::canvasCam)
        .Add("raycaster", &InteractableJigsaw::raycaster)
        .Add("game", &InteractableJigsaw::game)
        .Add("blocks", &InteractableJigsaw::blocks)
        .Add("confettie", &InteractableJigsaw::confettie)
        .Add("glow", &InteractableJigsaw::glow)
        .Add("starParticles", &InteractableJigsaw::starParticles);
}

}  // namespace game
