#include <algorithm>
#include <cmath>

#include "app/setup/WalkthroughPlay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "game/progression/InteractableStudent.h"
#include "game/school/CheatingNote.h"
#include "game/school/InteractableBrushSort.h"
#include "game/school/InteractableJigsaw.h"
#include "game/school/InteractablePaperSort.h"
#include "game/school/InteractableRoomInspection.h"
#include "game/school/InteractableScienceLab.h"
#include "game/school/InteractableTrashCollector.h"
#include "game/school/JigsawBlock.h"
#include "game/school/NoisePatrol.h"
#include "game/school/SortingBrush.h"
#include "game/school/SortingPaper.h"
#include "game/school/UI_NoisePatrol.h"
#include "game/school/UI_ScienceLab.h"
#include "game/school/UI_TrashCollector.h"

namespace app {

namespace {

constexpr float kSortDragSeconds = 0.8f;

eng::Vector3 MiddleOf(eng::SceneObject& o) {
    if (auto* body = o.GetComponentInChildren<eng::Collider>()) return body->bounds().center;
    return o.transform().position();
}

/// A point of the object's body that `cam` sees past what stands before it: a pupil behind a desk
/// shows its head, not its middle. Its middle when nothing of it shows.
eng::Vector3 SeenPoint(const eng::Camera& cam, eng::SceneObject& o, uint32_t mask) {
    auto* body = o.GetComponentInChildren<eng::Collider>();
    if (!body) return o.transform().position();
    const eng::Bounds b = body->bounds();
    const eng::Vector3 from = cam.transform().position();
    // Well inside the body first: a point at its edge lets a slightly short aim slip onto the desk.
    for (const float up : {0.4f, 0.6f, 0.2f, 0.8f, 0.f}) {
        const eng::Vector3 at = b.center + eng::Vector3{0.f, up * b.extents.y, 0.f};
        eng::RaycastHit hit;
        if (eng::Physics::Raycast(from, at - from, hit, glm::length(at - from) + 1.f, mask) && hit.collider &&
            hit.collider->transform().IsChildOf(o.transform()))
            return at;
    }
    return b.center;
}

/// Where the middle of `cam`'s view must turn, in degrees (right and up), to rest on `target`.
eng::Vector2 DegreesOff(const eng::Camera& cam, const eng::Vector3& target) {
    const eng::Transform& view = cam.transform();
    const eng::Vector3 local = view.InverseTransformDirection(target - view.position());
    const float flat = std::hypot(local.x, local.z);
    return {glm::degrees(std::atan2(local.x, local.z)), glm::degrees(std::atan2(local.y, flat))};
}

/// Turns a duty's finger look toward `target`; true when the view already rests on it. The look turns
/// `sensitivity` degrees a second per pixel and spends a frame's movement in about a thirtieth of a
/// second, so a pixel turns it about sensitivity / 30 degrees; a short of that keeps it from overshooting.
bool AimAt(Play& p, const eng::Camera& cam, const eng::Vector3& target, eng::Vector2 sensitivity,
           float toleranceDegrees) {
    constexpr float kSpentPerSecond = 30.f;
    constexpr float kGain = 0.8f;
    constexpr float kMostPixels = 600.f;
    const eng::Vector2 off = DegreesOff(cam, target);
    if (std::abs(off.x) < toleranceDegrees && std::abs(off.y) < toleranceDegrees) return true;
    eng::Vector2 drag = off * (kSpentPerSecond * kGain) / glm::max(sensitivity, eng::Vector2{0.1f});
    drag = glm::clamp(drag, eng::Vector2{-kMostPixels}, eng::Vector2{kMostPixels});
    p.input.TouchLook(drag, 0.3f);
    p.wait = 0.3f;
    return false;
}

/// Drags a piece seen through `cam` from where it shows to where `to` shows.
bool DragOnScreen(Play& p, const eng::Camera& cam, const eng::Vector3& from, const eng::Vector3& to) {
    eng::Vector2 a, b;
    if (!OnScreen(cam, from, a) || !OnScreen(cam, to, b)) return false;
    p.input.Drag(a, b, kSortDragSeconds);
    p.wait = 0.6f;
    return true;
}

// The trash duty: the view turned onto the next piece until the stick grabs it, then onto the can.
void TrashCollector(Play& p) {
    auto* panel = PanelOf<game::UI_TrashCollector>(p);
    auto* duty = p.world.FindObjectOfType<game::InteractableTrashCollector>();
    eng::Camera* cam = duty ? duty->trashCamera.Get() : nullptr;
    if (!panel || !cam) return;
    eng::SceneObject* aim = nullptr;
    if (panel->heldItem.Get()) {
        if (eng::Transform* can = duty->trashCan.Get()) aim = &can->gameObject();
    } else {
        for (const auto& ref : duty->allTrash) {
            eng::Transform* piece = ref.Get();
            eng::Transform* stick = duty->_itemHoldPos.Get();
            if (piece && piece->gameObject().activeInHierarchy() && !duty->InCan(&piece->gameObject()) &&
                !(stick && piece->IsChildOf(*stick))) {
                aim = &piece->gameObject();
                break;
            }
        }
    }
    if (!aim) return;
    // The stick takes what the middle of the view rests on only while a finger is down.
    if (AimAt(p, *cam, MiddleOf(*aim), panel->look().mainSensitivity, 1.5f)) {
        p.input.TouchLook({0.f, 0.f}, 0.3f);
        p.wait = 1.f;
    }
}

// The exam room: a tap on the note the camera has come to; the next is taken once it is in the bin.
void RoomInspection(Play& p) {
    auto* room = p.world.FindObjectOfType<game::InteractableRoomInspection>();
    eng::Camera* cam = room ? room->testCamera.Get() : nullptr;
    if (!cam) return;
    for (const auto& ref : room->cheatingNotes) {
        eng::Transform* t = ref.Get();
        auto* note = t ? t->gameObject().GetComponentInChildren<game::CheatingNote>() : nullptr;
        if (!note || note->taken || !t->gameObject().activeInHierarchy()) continue;
        eng::Vector2 at;
        if (OnScreen(*cam, MiddleOf(t->gameObject()), at)) {
            p.input.Tap(at);
            p.wait = 3.5f;
            return;
        }
    }
}

// The noise patrol: the view turned onto the noisy pupil until the capture button shows, then pressed.
void NoisePatrol(Play& p) {
    auto* panel = PanelOf<game::UI_NoisePatrol>(p);
    auto* patrol = p.world.FindObjectOfType<game::NoisePatrol>();
    eng::Camera* cam = patrol ? patrol->testCamera.Get() : nullptr;
    if (!panel || !cam) return;
    game::InteractableStudent* noisy = nullptr;
    for (const auto& [student, loud] : patrol->allStudents)
        if (loud && student.Get()) noisy = student.Get();
    if (!noisy) return;
    if (patrol->studentUnderWatch.Get() == noisy && PressButton(p, panel->interactionBtn)) {
        p.wait = 4.f;
        return;
    }
    AimAt(p, *cam, SeenPoint(*cam, noisy->gameObject(), static_cast<uint32_t>(patrol->raycastLayer)),
          panel->look().mainSensitivity, 0.25f);
}

// The science lab: tap the blue flask and hold until it has poured, then the same with the orange one.
void ScienceLab(Play& p) {
    auto* panel = PanelOf<game::UI_ScienceLab>(p);
    game::InteractableScienceLab* lab = panel ? panel->_lab.Get() : nullptr;
    eng::Camera* cam = panel ? panel->cam.Get() : nullptr;
    if (!lab || !cam) return;
    eng::SceneObject* flask = panel->sequenceStep == game::UI_ScienceLab::WaitBlue ? lab->blueFlask.Get()
                              : panel->sequenceStep == game::UI_ScienceLab::WaitOrange
                                  ? lab->orangeFlask.Get()
                                  : nullptr;
    eng::Vector2 at;
    if (flask) {
        if (OnScreen(*cam, MiddleOf(*flask), at)) p.input.Tap(at);
        p.wait = 0.5f;
        return;
    }
    if (panel->isFlaskHeld) {
        // Anywhere on the screen: the pour runs while a finger is down.
        const eng::Vector2 middle = ScreenPoint(0.5f, 0.5f);
        p.input.Drag(middle, middle, 6.f);
        p.wait = 0.5f;
    }
}

// The jigsaw: each loose block dragged onto its place on the board.
void Jigsaw(Play& p) {
    auto* board = p.world.FindObjectOfType<game::InteractableJigsaw>();
    eng::Camera* cam = board ? board->canvasCam.Get() : nullptr;
    if (!cam) return;
    for (const auto& ref : board->blocks) {
        game::JigsawBlock* block = ref.Get();
        eng::Transform* place = block ? block->targetPos.Get() : nullptr;
        if (!place || block->isLocked) continue;
        if (DragOnScreen(p, *cam, MiddleOf(block->gameObject()), place->position())) return;
    }
}

// The brush table: each loose brush dragged onto its marked place.
void BrushSorting(Play& p) {
    auto* table = p.world.FindObjectOfType<game::InteractableBrushSort>();
    eng::Camera* cam = table ? table->tableCam.Get() : nullptr;
    if (!cam) return;
    for (const auto& ref : table->brushes) {
        game::SortingBrush* brush = ref.Get();
        eng::Transform* place = brush ? brush->targetPos.Get() : nullptr;
        if (!place || brush->isLocked) continue;
        if (DragOnScreen(p, *cam, MiddleOf(brush->gameObject()), place->position())) return;
    }
}

// The paper shelf: the sheets stacked on the mark in their order, each onto the one before.
void PaperSorting(Play& p) {
    auto* shelf = p.world.FindObjectOfType<game::InteractablePaperSort>();
    eng::Camera* cam = shelf ? shelf->shelfCamera.Get() : nullptr;
    eng::Transform* mark = shelf ? shelf->targetPos.Get() : nullptr;
    if (!cam || !mark) return;
    game::SortingPaper* next = nullptr;
    eng::Vector3 onto = mark->position();
    for (const auto& ref : shelf->papers) {
        game::SortingPaper* sheet = ref.Get();
        if (!sheet || !sheet->gameObject().activeInHierarchy()) continue;
        if (sheet->movementLocked) {
            // Aim at the top of the stack, so the drop lands over the mark rather than beside it.
            if (eng::Collider* body = sheet->col.Get()) onto.y = std::max(onto.y, body->bounds().max().y);
            continue;
        }
        if (!next || sheet->targetIndex < next->targetIndex) next = sheet;
    }
    if (next) DragOnScreen(p, *cam, MiddleOf(next->gameObject()), onto);
}

constexpr ActivityAdapter kAdapters[] = {
    {"UI_TrashCollector", TrashCollector}, {"UI_CheatingNotes", RoomInspection},
    {"UI_NoisePatrol", NoisePatrol},       {"UI_ScienceLab", ScienceLab},
    {"UI_JigsawPuzzle", Jigsaw},           {"UI_BrushSorting", BrushSorting},
    {"UI_PaperSorting", PaperSorting},
};

}  // namespace

std::span<const ActivityAdapter> SchoolDutyActivityAdapters() {
    return kAdapters;
}

}  // namespace app
