/*
 * Runs an activity in which sheets must be placed on one spot in index order. A matching task arms
 * the trigger and puts the sheets back; the player entering it starts the run, which changes to
 * the shelf camera and then opens the panel. From there two queries drive it: one accepts or
 * refuses a sheet and advances sortedCount, the other reports progress and finishes the run once
 * all sheets are locked. Finishing schedules the hand-back and, later, the clearing of the table.
 */
#include "game/school/InteractablePaperSort.h"

#include <cmath>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/Task.h"
#include "game/school/PuzzleDutyParts.h"
#include "game/school/SortingPaper.h"
#include "game/school/UI_PaperSorting.h"

namespace game {

using namespace PuzzleDutyParts;

void InteractablePaperSort::Awake() {
    BaseInteractable::Awake();
    Arm(false);
}

void InteractablePaperSort::Start() {
    BaseInteractable::Start();
    paperPositions.clear();
    paperRotations.clear();
    for (const auto& ref : papers) {
        SortingPaper* p = ref.Get();
        if (p) {
            p->cam = shelfCamera;
            p->targetPos = targetPos;
        }
        // A missing sheet still gets a zero entry, so index i means the same sheet in papers and
        // in both lists. Positions are world space and rotations local angles, the pairing
        // EnableInteraction writes back.
        paperPositions.push_back(p ? p->transform().position() : eng::Vector3{0.f});
        paperRotations.push_back(p ? p->transform().localEulerAngles() : eng::Vector3{0.f});
    }
}

void InteractablePaperSort::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractablePaperSort::OnTaskActivated);
    Hooks(true);
}

void InteractablePaperSort::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &InteractablePaperSort::OnTaskActivated);
    Hooks(false);
}

void InteractablePaperSort::Hooks(bool attach) {
    eng::Hook(attach, CanPlacePaper, this, &InteractablePaperSort::CanPlace);
    eng::Hook(attach, CheckSorting, this, &InteractablePaperSort::IsSorted);
}

void InteractablePaperSort::Arm(bool on) {
    _armed = on;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(on);
    Show(zone, on);
}

void InteractablePaperSort::OnTaskActivated(std::shared_ptr<Task> task) {
    if (!task || task->taskData.empty() || !task->taskData[0]) return;
    if (task->taskData[0]->interactionTarget != interactableType || running()) return;
    EnableInteraction();
}

void InteractablePaperSort::EnableInteraction() {
    ++_armings;
    // The lists are empty until Start has filled them, so the double bound lets a task that
    // arrives earlier arm the table without moving a sheet.
    for (size_t i = 0; i < papers.size() && i < paperPositions.size(); ++i) {
        SortingPaper* p = papers[i].Get();
        if (!p) continue;
        // A slide still running would go on moving the sheet after the reset, so it is killed
        // before the stored placement is written.
        eng::Tween::Kill(p->transform());
        p->gameObject().SetActive(true);
        // Armed again before the last run's sheets were put away: they start over unlocked.
        p->movementLocked = false;
        p->transform().SetPosition(paperPositions[i]);
        p->transform().SetLocalEulerAngles(paperRotations[i]);
    }
    sortedCount = 0;
    _finished = false;
    Show(sortArea, true);
    Arm(true);
}

void InteractablePaperSort::OnTriggerEnter(eng::Collider& other) {
    if (_armed && !running() && IsPlayer(other)) Interact(nullptr);
}

void InteractablePaperSort::IdleInteraction(IPickable* pickable) {
    if (running()) return;
    BaseInteractable::IdleInteraction(pickable);
    StartSorting();
}

void InteractablePaperSort::StartSorting() {
    _frame.TakeOverPlayer(true);
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    Arm(false);
    ActivityFrame::View view;
    view.form = ActivityCameraForm::FadeAndCut;
    view.own = shelfCamera;
    view.cutBack = true;
    _frame.CameraIn(view, [self = eng::Ref<InteractablePaperSort>(this)] {
        if (self) self->OpenPanel();
    });
}

void InteractablePaperSort::OpenPanel() {
    if (!running()) return;
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(true);
    UI_PaperSorting* panel = OpenScreenPanelAs<UI_PaperSorting>(UIPanels::UI_PaperSorting);
    if (!panel) {
        if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(false);
        return _frame.Abandon("the panel UI_PaperSorting");
    }
    uiPanel = panel;
}

// Both the distance and the turn must fit. With the spot at x 1.00, a sheet at 1.02 is 0.02 off
// and passes, while one at 1.04 is refused; with two sheets already accepted, only currentIndex 2
// is next. A refusal leaves the sheet and the count untouched.
bool InteractablePaperSort::CanPlace(SortingPaper* sheet) {
    eng::Transform* spot = targetPos.Get();
    if (!sheet || !spot) return false;
    const eng::Vector3 t = spot->position(), p = sheet->transform().position();
    // Only the offset across the shelf counts; the sheet keeps its own height and slides to the depth.
    if (std::abs(p.x - t.x) >= kPlaceTolerance || sheet->currentIndex != sortedCount) return false;
    eng::DOLocalRotate(sheet->transform(), eng::Vector3{0.f}, kAlignSeconds);
    eng::DOMove(sheet->transform(), {t.x, p.y, t.z}, kAlignSeconds);
    ++sortedCount;
    Play(glow);
    return true;
}

// Answers the query and also acts on it: the panel gets the share of locked sheets, so 3 of 4
// gives 0.75, and an empty list gives 1. Locks are counted afresh at each call instead of using
// sortedCount, which rises as soon as a sheet is accepted.
bool InteractablePaperSort::IsSorted() {
    int locked = 0;
    for (const auto& ref : papers)
        if (SortingPaper* p = ref.Get(); p && p->movementLocked) ++locked;
    const int total = static_cast<int>(papers.size());
    if (UI_PaperSorting* panel = uiPanel.Get())
        panel->UpdateProgress(total ? float(locked) / float(total) : 1.f);
    // _finished lets repeated queries keep returning true without scheduling the hand-back twice.
    if (locked == total && !_finished) FinishOrganization();
    return locked == total;
}

void InteractablePaperSort::FinishOrganization() {
    _finished = true;
    sortedCount = 0;
    Play(glow);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success3, 1.f);
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(false);
    After(*this, kHandBackAfter, [this] { HandBack(); });
    // The sheets stay out for 30 seconds after the finish. If the run of arming 1 ended and the
    // table was armed again meanwhile, _armings is 2, the captured 1 no longer matches and the new
    // run's sheets stay visible.
    After(*this, kHideAfter, [this, armings = _armings] {
        if (armings != _armings) return;
        for (const auto& ref : papers)
            if (SortingPaper* p = ref.Get()) p->gameObject().SetActive(false);
        Show(sortArea, false);
    });
}

void InteractablePaperSort::HandBack() {
    eng::Ref<InteractablePaperSort> self = this;
    _frame.HandBack(
        InteractionTarget::PaperSorting1_End,
        [self] {
            if (!self) return;
            if (UI_PaperSorting* panel = self->uiPanel.Get()) panel->Close();
            self->uiPanel = nullptr;
        },
        nullptr);
}

void InteractablePaperSort::Reflect(eng::FieldTable<InteractablePaperSort>& f) {
    // sortedCount, uiPanel and the recorded placements are left out, because they are filled in at
    // run time.
    f.Add("zone", &InteractablePaperSort::zone)
        .Add("trigger", &InteractablePaperSort::trigger)
        .Add("shelfCamera", &InteractablePaperSort::shelfCamera)
        .Add("raycaster", &InteractablePaperSort::raycaster)
        .Add("papers", &InteractablePaperSort::papers)
        .Add("glow", &InteractablePaperSort::glow)
        .Add("targetPos", &InteractablePaperSort::targetPos)
        .Add("sortArea", &InteractablePaperSort::sortArea);
}

}  // namespace game
