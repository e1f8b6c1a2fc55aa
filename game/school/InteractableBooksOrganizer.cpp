/*
 * Runs the bookshelf activity from the task that arms it to the return of control to the player. A
 * matching task switches on the zone and trigger, the player's entry leads to StartSorting, and
 * the panel opens when the camera has arrived. From then on the work comes through the static
 * queries and notifications hooked in Hooks, which ask where a book may go and whether the row is
 * in order. The first steady row ends the sorting, and HandBack follows after a delay. The sibling
 * index of a book is its place in the row throughout.
 */
#include "game/school/InteractableBooksOrganizer.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "game/player/PlayerInteractionHandler.h"
#include "game/progression/Task.h"
#include "game/school/BookDrag.h"
#include "game/school/HorizontalLayout3D.h"
#include "game/school/PuzzleDutyParts.h"
#include "game/school/UI_BooksOrganization.h"

namespace game {

using namespace PuzzleDutyParts;

bool InteractableBooksOrganizer::IsSteady(const std::vector<float>& heights) {
    // Equal neighbours pass in both directions: 1, 2, 2, 3 and 3, 2, 2, 1 are steady, while 1, 3,
    // 2 is not.
    return std::ranges::is_sorted(heights) || std::ranges::is_sorted(heights, std::greater<>{});
}

void InteractableBooksOrganizer::Awake() {
    BaseInteractable::Awake();
    _armed = false;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(false);
    Show(zone, false);
}

void InteractableBooksOrganizer::Start() {
    BaseInteractable::Start();
    for (const auto& ref : books)
        if (BookDrag* b = ref.Get()) b->cam = shelfCamera;
}

void InteractableBooksOrganizer::OnEnable() {
    eng::Hook(true, EventManager::Tasks::OnTaskActivated, this, &InteractableBooksOrganizer::OnTaskActive);
    Hooks(true);
}

void InteractableBooksOrganizer::OnDisable() {
    eng::Hook(false, EventManager::Tasks::OnTaskActivated, this, &InteractableBooksOrganizer::OnTaskActive);
    Hooks(false);
}

// One list serves both attaching and detaching, so a hook added here is also removed when the
// object is disabled.
void InteractableBooksOrganizer::Hooks(bool attach) {
    using H = InteractableBooksOrganizer;
    eng::Hook(attach, CanPlaceBook, this, &H::CanPlace);
    eng::Hook(attach, RefreshLayout, this, &H::RefreshView);
    eng::Hook(attach, CheckSorting, this, &H::IsSorted);
    eng::Hook(attach, PlayGlow, this, &H::PlayBookGlow);
}

void InteractableBooksOrganizer::OnTaskActive(std::shared_ptr<Task> task) {
    // The first data entry alone decides whether the task is meant for this shelf, so it must be
    // present.
    if (!task || task->taskData.empty() || !task->taskData[0]) return;
    if (task->taskData[0]->interactionTarget != interactableType || running()) return;
    EnableInteraction();
}

void InteractableBooksOrganizer::EnableInteraction() {
    _armed = true;
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(true);
    Show(zone, true);
}

void InteractableBooksOrganizer::OnTriggerEnter(eng::Collider& other) {
    if (_armed && !running() && IsPlayer(other)) Interact(nullptr);
}

void InteractableBooksOrganizer::IdleInteraction(IPickable* pickable) {
    if (running()) return;
    BaseInteractable::IdleInteraction(pickable);
    StartSorting();
}

void InteractableBooksOrganizer::StartSorting() {
    _finished = false;
    _frame.TakeOverPlayer(true);
    EventManager::Interactions::ItemUseEvent.Raise(ItemType::None, interactableType);
    // Disarmed with the trigger off, so that the player standing in the zone does not start the
    // activity again.
    _armed = false;
    Show(zone, false);
    if (eng::Collider* c = trigger.Get()) c->SetEnabled(false);
    ActivityFrame::View view;
    view.form = ActivityCameraForm::FadeAndCut;
    view.own = shelfCamera;
    view.cutBack = true;
    _frame.CameraIn(view, [self = eng::Ref<InteractableBooksOrganizer>(this)] {
        if (self) self->OpenPanel();
    });
}

void InteractableBooksOrganizer::OpenPanel() {
    // The camera takes time to arrive, and the activity may have ended meanwhile.
    if (!running()) return;
    if (PlayerInteractionHandler* hands = ActivityHandBack::Hands()) hands->DisableHands();
    if (!shelfCamera) return _frame.Abandon("its shelf camera");
    UI_BooksOrganization* panel = OpenScreenPanelAs<UI_BooksOrganization>(UIPanels::UI_BooksOrganization);
    if (!panel) return _frame.Abandon("the panel UI_BooksOrganization");
    uiPanel = panel;
    // Switched on only past both checks, so an abandoned start does not enable it.
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(true);
}

std::vector<BookDrag*> InteractableBooksOrganizer::ActiveBooks() const {
    std::vector<BookDrag*> active;
    // Inactive books are passed over here and disabled ones by the test below, so neither counts
    // towards the order or the progress.
    for (BookDrag* b : gameObject().GetComponentsInChildren<BookDrag>(false))
        if (b && b->enabled()) active.push_back(b);
    return active;
}

float InteractableBooksOrganizer::GetChildPosX(int index) const {
    // Searches by sibling index, as the order of `books` does not follow the row once books have
    // been moved.
    for (const auto& ref : books)
        if (BookDrag* b = ref.Get(); b && b->transform().GetSiblingIndex() == index)
            return b->transform().localPosition().z;
    return 0.f;
}

// With three books at z 0.0, 0.1 and 0.2, slot 1 accepts 0.15 for direction 1, as it lies between
// 0.1 and 0.2, but refuses it for -1, which needs a value between 0.0 and 0.1. The outer sides of
// the first and last slot are open in either direction. The comparisons are strict, so a position
// equal to a neighbour's does not pass them.
bool InteractableBooksOrganizer::CanPlace(int i, float posX, int dir) const {
    const int count = static_cast<int>(books.size());
    if (i == 0 && posX < GetChildPosX(0)) return true;
    if (i + 1 == count && GetChildPosX(i) < posX) return true;
    if (dir == -1 && GetChildPosX(i - 1) < posX && posX < GetChildPosX(i)) return true;
    if (dir == 1 && GetChildPosX(i) < posX && posX < GetChildPosX(i + 1)) return true;
    return false;
}

void InteractableBooksOrganizer::RefreshView() {
    if (HorizontalLayout3D* l = layout.Get()) l->Rebuild(true);
}

bool InteractableBooksOrganizer::IsSorted() {
    // Both orders are counted because the row may rise or fall. With 5 active books, 3 at their
    // targetIndex and 1 at its alternateIndex, the panel gets 3 / 5 = 0.6.
    int ascending = 0, descending = 0;
    for (const auto& ref : books) {
        BookDrag* b = ref.Get();
        if (!b) continue;
        const int at = b->transform().GetSiblingIndex();
        if (at == b->targetIndex) ++ascending;
        if (at == b->alternateIndex) ++descending;
    }
    std::vector<BookDrag*> active = ActiveBooks();
    // Heights have to be compared in the order the books stand in, hence the sort by sibling
    // index.
    std::ranges::sort(active, {}, [](BookDrag* b) { return b->transform().GetSiblingIndex(); });
    if (UI_BooksOrganization* panel = uiPanel.Get())
        panel->UpdateProgress(active.empty() ? 1.f
                                             : float(std::max(ascending, descending)) / float(active.size()));
    std::vector<float> heights;
    for (BookDrag* b : active)
        heights.push_back(b->Height());
    // The heights decide, not the counts above, so two books of equal height may stand in either
    // order.
    if (!IsSteady(heights)) return false;
    // Later checks of a finished row still return true but do not start a second ending.
    if (!_finished) FinishOrganization();
    return true;
}

void InteractableBooksOrganizer::FinishOrganization() {
    _finished = true;
    Play(glow);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Success3, 1.f);
    // Input stops at once, so the finished row cannot be pulled apart during the 3 s before
    // HandBack.
    if (eng::PhysicsRaycaster* r = raycaster.Get()) r->SetEnabled(false);
    After(*this, kHandBackAfter, [this] { HandBack(); });
}

void InteractableBooksOrganizer::HandBack() {
    eng::Ref<InteractableBooksOrganizer> self = this;
    _frame.HandBack(
        InteractionTarget::BooksOrganization_End,
        [self] {
            if (!self) return;
            if (UI_BooksOrganization* panel = self->uiPanel.Get()) panel->Close();
            self->uiPanel = nullptr;
        },
        nullptr);
}

void InteractableBooksOrganizer::PlayBookGlow(eng::Transform* pos) {
    eng::ParticleSystem* p = bookGlow.Get();
    if (!p || !pos) return;
    // The glow becomes a child of the given transform and so moves with it. Its local position and
    // scale are then reset, because they may still hold values from elsewhere.
    p->transform().SetParent(pos, false);
    p->transform().SetLocalPosition(eng::Vector3{0.f});
    p->transform().SetLocalScale(eng::Vector3{1.f});
    p->Play();
}

void InteractableBooksOrganizer::Reflect(eng::FieldTable<InteractableBooksOrganizer>& f) {
    using H = InteractableBooksOrganizer;
    f.Add("zone", &H::zone)
        .Add("trigger", &H::trigger)
        .Add("shelfCamera", &H::shelfCamera)
        .Add("raycaster", &H::raycaster)
        .Add("layout", &H::layout)
        .Add("books", &H::books)
        .Add("glow", &H::glow)
        .Add("bookGlow", &H::bookGlow);
}

}  // namespace game
