#include <algorithm>
#include <vector>

#include "app/setup/WalkthroughPlay.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/school/BookDrag.h"
#include "game/school/InteractableBooksOrganizer.h"
#include "game/school/InteractablePencilSharpNew.h"
#include "game/school/InteractablePencilSharpOld.h"

namespace app {

namespace {

constexpr float kDragSeconds = 0.6f;
// Along the row, in metres: several times the pointer's drag threshold at the shelf camera's distance.
constexpr float kNudge = 0.05f;

// The shelf: a book that is shorter than the one before it is dragged past that one, a swap at a time,
// until the row rises from one end to the other. A row already in order (as a later day finds the shelf)
// takes one short drag of the front book that keeps it in front: only a drag past the threshold ends.
void BooksOrganization(Play& p) {
    auto* shelf = p.world.FindObjectOfType<game::InteractableBooksOrganizer>();
    eng::Camera* cam = shelf ? shelf->shelfCamera.Get() : nullptr;
    if (!cam) return;
    std::vector<game::BookDrag*> row;
    for (const auto& ref : shelf->books)
        if (game::BookDrag* b = ref.Get(); b && b->gameObject().activeInHierarchy()) row.push_back(b);
    if (row.empty()) return;
    std::ranges::sort(row, {}, [](const game::BookDrag* b) { return b->transform().GetSiblingIndex(); });
    eng::Transform* line = row.front()->transform().parent();
    if (!line) return;
    const auto z = [](const game::BookDrag* b) { return b->transform().localPosition().z; };
    size_t j = 1;
    while (j < row.size() && row[j - 1]->Height() <= row[j]->Height())
        ++j;
    game::BookDrag* book = row[j < row.size() ? j : 0];
    eng::Vector3 to = book->transform().localPosition();
    if (j < row.size()) {
        // Just past the taller neighbour's middle, short of the one before it.
        const float past = z(row[j - 1]);
        const float before = j >= 2 ? z(row[j - 2]) : past - 2.f * (z(row[j]) - past);
        to.z = past - 0.25f * (past - before);
    } else {
        to.z -= kNudge;
    }
    eng::Vector2 from, at;
    if (!OnScreen(*cam, book->transform().position(), from) || !OnScreen(*cam, line->TransformPoint(to), at))
        return;
    p.input.Drag(from, at, kDragSeconds);
    // The row slides its books to their new places before the next drag.
    p.wait = 0.5f;
}

// The shredder shreds while a finger is held anywhere; each paper takes a little under two seconds.
void PaperShredding(Play& p) {
    const eng::Vector2 centre = ScreenPoint(0.5f, 0.5f);
    p.input.Drag(centre, centre, 2.5f);
}

// The drag sharpener: each pencil on the desk is dragged into the sharpener's mouth, where it snaps in.
// A pencil follows the finger in height and depth at the distance it was picked up at, so the finger
// goes where that puts the pencil in the mouth.
bool DragSharpener(Play& p, game::InteractablePencilSharpNew& desk) {
    eng::Camera* cam = desk.testCamera.Get();
    eng::Transform* mouth = desk.sharpTargetTransform.Get();
    if (!cam || !mouth) return false;
    for (const auto& d : desk.pencilData) {
        eng::Transform* pencil = d.pencil.Get();
        // A sharpened pencil lies on the tray, out of the finger's reach.
        const eng::Collider* body = pencil ? pencil->gameObject().GetComponent<eng::Collider>() : nullptr;
        if (!body || !body->enabled() || !pencil->gameObject().activeInHierarchy()) continue;
        const eng::Vector3 start = pencil->position();
        const float depth = cam->WorldToScreenPoint(start).z;
        eng::Vector3 want{start.x, mouth->position().y, mouth->position().z};
        eng::Vector3 aim = want;
        for (int i = 0; i < 8; ++i) {
            const eng::Vector3 s = cam->WorldToScreenPoint(aim);
            const eng::Vector3 got = cam->ScreenToWorldPoint({s.x, s.y, depth});
            aim.y += want.y - got.y;
            aim.z += want.z - got.z;
        }
        eng::Vector2 from, at;
        if (!OnScreen(*cam, start, from) || !OnScreen(*cam, aim, at)) continue;
        p.input.Drag(from, at, 1.f);
        // The sharpener grinds the pencil and lays it down before the next one may be picked up.
        p.wait = 1.f;
        return true;
    }
    return false;
}

// The hold sharpener: hold until the blunt tip is worn away, then let go before the pencil wears down.
bool HoldSharpener(Play& p, game::InteractablePencilSharpOld& desk) {
    // Until the pencil stands ready over the blade a press does nothing.
    if (!desk._canSharpPencil) return false;
    const size_t i = static_cast<size_t>(desk.pencilSelected);
    if (i >= desk.pencilData.size()) return false;
    const auto& d = desk.pencilData[i];
    const eng::Transform* tip = d.tipCylinder.Get();
    const float left = tip && d.tipScaleSpeed > 0.f ? glm::length(tip->localScale()) / d.tipScaleSpeed : 0.f;
    const eng::Vector2 centre = ScreenPoint(0.5f, 0.5f);
    // The pencil takes a quarter second to reach the blade.
    p.input.Drag(centre, centre, game::InteractablePencilSharpOld::kPressSeconds + left + 0.1f);
    p.wait = 1.f;
    return true;
}

void PencilSharp(Play& p) {
    if (auto* drag = p.world.FindObjectOfType<game::InteractablePencilSharpNew>();
        drag && drag->duty().running())
        DragSharpener(p, *drag);
    else if (auto* hold = p.world.FindObjectOfType<game::InteractablePencilSharpOld>();
             hold && hold->duty().running())
        HoldSharpener(p, *hold);
}

constexpr ActivityAdapter kAdapters[] = {
    {"UI_BooksOrganization", BooksOrganization},
    {"UI_PaperShredding", PaperShredding},
    {"UI_PencilSharp", PencilSharp},
};

}  // namespace

std::span<const ActivityAdapter> LibraryActivityAdapters() {
    return kAdapters;
}

}  // namespace app
