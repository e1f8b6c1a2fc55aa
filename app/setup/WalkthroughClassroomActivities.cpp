#include <algorithm>
#include <array>
#include <cmath>

#include "app/setup/WalkthroughPlay.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "game/school/DrawingArea.h"
#include "game/school/GlassInjury.h"
#include "game/school/InjuryStitching.h"
#include "game/school/InteractableNursing.h"
#include "game/school/PaperDistribution.h"
#include "game/school/SprayInjury.h"
#include "game/school/UI_DrawNCheck.h"
#include "game/school/UI_PaperDistribution.h"

namespace app {

namespace {

template <class T>
T* PanelComponent(Play& p) {
    eng::SceneObject* root = p.world.Find(p.panel);
    return root ? root->GetComponent<T>() : nullptr;
}

// A swipe ending on the next free desk throws it its paper; the bell once the pupils have written.
void PaperDistribution(Play& p) {
    auto* panel = PanelComponent<game::UI_PaperDistribution>(p);
    auto* duty = p.world.FindObjectOfType<game::PaperDistribution>();
    if (!panel || !duty) return;
    if (PressButton(p, panel->closeBtn)) {
        p.wait = 1.f;
        return;
    }
    eng::Camera* cam = panel->cam.Get();
    if (!cam || !duty->isTestActive || duty->availableTestPositions.empty()) return;
    eng::Transform* desk = duty->availableTestPositions.front().Get();
    eng::Vector2 at;
    if (!desk || !OnScreen(*cam, desk->position(), at)) return;
    const eng::Vector2 from = at - ScreenPoint(0.f, 0.25f);
    p.input.Drag({at.x, std::max(from.y, 1.f)}, at, 0.3f);
    p.wait = 0.6f;
}

// The answer box's corners on the screen: bottom-left and top-right.
bool ScreenRect(const eng::SceneObject& box, eng::Vector2& low, eng::Vector2& high) {
    auto* rt = dynamic_cast<const eng::RectTransform*>(&box.transform());
    if (!rt) return false;
    const std::array<eng::Vector3, 4> c = rt->GetWorldCorners();
    const eng::Camera* cam = eng::UiGeometry::CameraFor(box);
    low = eng::UiGeometry::WorldToScreen(c[0], cam);
    high = eng::UiGeometry::WorldToScreen(c[2], cam);
    return true;
}

// The marking: each pupil's answer box in turn gets the mark the answer deserves, a tick in one rising
// stroke, a cross in two.
void DrawNCheck(Play& p) {
    auto* panel = PanelComponent<game::UI_DrawNCheck>(p);
    if (!panel) return;
    p.wait = 0.5f;
    for (const auto& ref : panel->questions) {
        game::DrawingArea* box = ref.Get();
        if (!box || !box->gameObject().activeInHierarchy() || box->state != game::DrawState::None) continue;
        const bool cross = box->trueState == game::DrawState::False;
        // A tick's stroke is being judged; a cross's first stroke waits for its second.
        if (box->recognitionPending() && !cross) return;
        eng::Vector2 low, high;
        if (!ScreenRect(box->gameObject(), low, high)) return;
        const eng::Vector2 mid = (low + high) * 0.5f;
        const float d = 0.3f * std::min(std::abs(high.x - low.x), std::abs(high.y - low.y));
        if (!cross)
            p.input.Drag(mid + eng::Vector2{-d, -d}, mid + eng::Vector2{d, d}, 0.2f);
        else if (box->strokes.size() == 1)
            p.input.Drag(mid + eng::Vector2{d, d}, mid + eng::Vector2{-d, -d}, 0.2f);
        else
            p.input.Drag(mid + eng::Vector2{-d, d}, mid + eng::Vector2{d, -d}, 0.2f);
        p.wait = 0.1f;
        return;
    }
}

// The glass-shard wound: each tool is pressed and dragged to where it goes, one per turn of the
// treatment; the finger's ray puts the tool at the surface it hits, lifted by the hold offset.
void TreatGlassShard(Play& p, game::GlassInjury& injury, eng::Camera& cam) {
    if (injury.movementLocked) return;
    const game::GlassInjury::ToolStep* step = game::GlassInjury::PickedAt(injury.taskStep);
    if (!step) step = game::GlassInjury::HeldAt(injury.taskStep);
    if (!step) return;
    eng::Transform* target = nullptr;
    if (step->targetPose < 0)
        target = injury.injuryHeavy ? &injury.injuryHeavy->transform() : nullptr;
    else if (static_cast<size_t>(step->targetPose) < injury.movementPositions.size())
        target = injury.movementPositions[static_cast<size_t>(step->targetPose)].Get();
    eng::SceneObject* tool = step->tool == game::GlassInjury::Tool::Tweezers   ? injury.tweezers.Get()
                             : step->tool == game::GlassInjury::Tool::Ointment ? injury.oinment.Get()
                             : injury.bandAid                                  ? &injury.bandAid->gameObject()
                                                                               : nullptr;
    eng::Vector2 from, to;
    if (!target || !tool || !OnScreen(cam, tool->transform().position(), from) ||
        !OnScreen(cam, target->position() - step->holdOffset, to))
        return;
    p.input.Drag(from, to, 1.f);
}

// The cut: a line drawn over each open guide, from one end to the other.
void StitchCut(Play& p, game::InjuryStitching& cut, eng::Camera& cam) {
    for (const game::Stitch& stitch : cut.stitches) {
        const eng::Transform* from = stitch.startPoint.Get();
        const eng::Transform* to = stitch.endPoint.Get();
        eng::Vector2 a, b;
        if (stitch.isDone || !from || !to || !OnScreen(cam, from->position(), a) ||
            !OnScreen(cam, to->position(), b))
            continue;
        p.input.Drag(a, b, 0.6f);
        p.wait = 1.f;
        return;
    }
}

// The scrape: the finger held on the arm moves the can, and the jet heals where it lands; each hold
// starts where the last one's jet missed the wound by as much the other way.
void SprayScrape(Play& p, game::SprayInjury& scrape, eng::Camera& cam) {
    const eng::MeshRenderer* wound = scrape._mesh.Get();
    const eng::SceneObject* can = scrape.spray.Get();
    const eng::SceneObject* jet = scrape.pointer.Get();
    if (scrape.movementLocked || !scrape.interactionActive || !wound || !can) return;
    eng::Vector3 finger =
        wound->transform().position() - eng::Vector3{0.f, game::SprayInjury::kCanAboveHit, 0.f};
    if (!scrape.isFirstDrag && jet && jet->activeInHierarchy()) {
        const eng::Vector3 canFinger =
            can->transform().position() - eng::Vector3{0.f, game::SprayInjury::kCanAboveHit, 0.f};
        finger = canFinger + (wound->transform().position() - jet->transform().position());
    }
    eng::Vector2 at;
    if (!OnScreen(cam, finger, at)) return;
    p.input.Drag(at, at, 1.5f);
    p.wait = 0.3f;
}

// The nurse's bed: the injury on the pupil is treated through the nursing camera.
void Nursing(Play& p) {
    p.wait = 0.5f;
    game::InteractableNursing* nurse = nullptr;
    for (auto* n : p.world.FindObjectsOfType<game::InteractableNursing>())
        if (n->inNursing) nurse = n;
    eng::Camera* cam = nurse ? nurse->nursingCamera.Get() : nullptr;
    if (!cam) return;
    if (auto* glass = p.world.FindObjectOfType<game::GlassInjury>()) TreatGlassShard(p, *glass, *cam);
    if (auto* cut = p.world.FindObjectOfType<game::InjuryStitching>()) StitchCut(p, *cut, *cam);
    if (auto* scrape = p.world.FindObjectOfType<game::SprayInjury>()) SprayScrape(p, *scrape, *cam);
}

constexpr ActivityAdapter kAdapters[] = {
    {"UI_PaperDistribution", PaperDistribution},
    {"UI_DrawNCheck", DrawNCheck},
    {"UI_EmergencyNursing", Nursing},
};

}  // namespace

std::span<const ActivityAdapter> ClassroomActivityAdapters() {
    return kAdapters;
}

}  // namespace app
