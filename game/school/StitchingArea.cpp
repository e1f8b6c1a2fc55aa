/*
 * Draws stitches as two-point lines: a press creates a line with both ends at the hit, a drag
 * moves its second end, and a release announces it through InjuryStitching::OnStitchPlaced. The
 * newest line is the last entry of stitches, which is how the drag and the release find it. A
 * failed stitch comes back through OnStichFailed and is removed. Lock ends the input and later
 * turns the lines from world to local space, and Clear fades them out.
 */
#include "game/school/StitchingArea.h"

#include "engine/core/SceneObject.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/Tween.h"
#include "engine/ui/EventData.h"
#include "game/school/InjuryStitching.h"

namespace game {

void StitchingArea::OnEnable() {
    // Paired with the Detach in OnDisable, so a disabled area no longer reacts to failed stitches.
    InjuryStitching::OnStichFailed.Attach(this, &StitchingArea::ClearStitch);
}

void StitchingArea::OnDisable() {
    InjuryStitching::OnStichFailed.Detach(this, &StitchingArea::ClearStitch);
}

void StitchingArea::OnPointerDown(eng::PointerEventData& e) {
    PressAt(e.pointerPressRaycast.worldPosition);
}

void StitchingArea::OnDrag(eng::PointerEventData& e) {
    // Off the surface the hit is empty; the line keeps its last end.
    if (e.pointerCurrentRaycast.isValid()) DragTo(e.pointerCurrentRaycast.worldPosition);
}

void StitchingArea::OnPointerUp(eng::PointerEventData&) {
    Release();
}

void StitchingArea::PressAt(eng::Vector3 world) {
    if (!_isActive) return;
    CreateLineRenderer(world);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Click, 1.f);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
}

void StitchingArea::DragTo(eng::Vector3 world) {
    if (_isActive) UpdatePoint(world);
}

void StitchingArea::Release() {
    if (!_isActive || stitches.empty()) return;
    // The line isn't touched after this call, since a listener may answer with OnStichFailed, and
    // ClearStitch then destroys it.
    if (eng::LineRenderer* last = stitches.back().Get()) InjuryStitching::OnStitchPlaced.Raise(last);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Click, 1.f);
}

eng::LineRenderer* StitchingArea::CreateLineRenderer(eng::Vector3 position) {
    eng::SceneObject* object = nullptr;
    // The prefab is used only if it is named and exists as a resource; otherwise a bare object
    // takes its place. Either way the object hangs under this area and gets a LineRenderer if it
    // has none.
    if (!linePrefab.empty() && eng::Resources::Exists(linePrefab.name))
        object = eng::Resources::Instantiate(linePrefab.name, &transform());
    if (!object) object = gameObject().world().CreateObject("Stitch", &transform());
    eng::LineRenderer* line = object->GetComponent<eng::LineRenderer>();
    if (!line) line = object->AddComponent<eng::LineRenderer>();
    line->SetSharedMaterial(std::make_shared<eng::Material>("Sprites/Default"));
    // Pointer hits are world points, so the line must read its positions as world space while it
    // is being drawn.
    line->useWorldSpace = true;
    line->startWidth = line->endWidth = lineWidth;
    line->startColor = line->endColor = stitchColor;
    // Both points start at the press, giving a line of no length, and the second must exist
    // because UpdatePoint only moves index 1.
    line->SetPositions({position, position});
    stitches.emplace_back(line);
    return line;
}

void StitchingArea::UpdatePoint(eng::Vector3 position) {
    if (stitches.empty()) return;
    if (eng::LineRenderer* line = stitches.back().Get(); line && line->positionCount() > 1)
        line->SetPosition(1, position);
}

void StitchingArea::ClearStitch(eng::LineRenderer* line) {
    if (stitches.empty() || !line) return;
    // The entry goes before the object does, so Release and UpdatePoint can't pick the failed line
    // as the newest one.
    std::erase_if(stitches, [line](const eng::Ref<eng::LineRenderer>& l) { return l.Get() == line; });
    world().Destroy(&line->gameObject());
}

void StitchingArea::Lock() {
    // Input stops at once, while the lines are converted kFixAfter later; the Ref covers an area
    // that is gone by then.
    _isActive = false;
    eng::Ref<StitchingArea> self = this;
    eng::Tween::DelayedCall(kFixAfter, [self] {
        if (self) self->FixLines();
    }).SetTarget(*this);
}

void StitchingArea::FixLines() {
    for (const auto& ref : stitches) {
        eng::LineRenderer* line = ref.Get();
        // Lines already in local space are skipped, as converting them twice would shift them.
        if (!line || !line->useWorldSpace) continue;
        std::vector<eng::Vector3> local;
        // Local points let a line move with its transform. For an unrotated, unscaled transform at
        // x = 2, a point at x = 2.5 becomes 0.5, and the line stays where it was drawn.
        for (const eng::Vector3& p : line->positions())
            local.push_back(line->transform().InverseTransformPoint(p));
        line->SetPositions(std::move(local));
        line->useWorldSpace = false;
    }
}

void StitchingArea::Clear(int duration) {
    // Fully transparent: the lines fade from sight but stay in stitches and aren't destroyed here.
    const eng::Color gone{0.f, 0.f, 0.f, 0.f};
    const float seconds = static_cast<float>(duration);
    for (const auto& ref : stitches) {
        eng::LineRenderer* line = ref.Get();
        if (!line) continue;
        eng::Ref<eng::LineRenderer> l = line;
        // A line keeps separate start and end colours, so each end gets its own tween. The lambdas
        // hold a Ref because a line may be destroyed before its fade is over.
        for (bool start : {true, false})
            eng::Tween::To<eng::Color>(
                *line, [l, start] { return l ? (start ? l->startColor : l->endColor) : eng::Color{}; },
                [l, start](eng::Color c) {
                    if (l) (start ? l->startColor : l->endColor) = c;
                },
                gone, seconds)
                .SetEase(eng::Ease::OutCubic);
    }
}

void StitchingArea::Reflect(eng::FieldTable<StitchingArea>& f) {
    f.Add("lineWidth", &StitchingArea::lineWidth, 0.002f)
        .Add("linePrefab", &StitchingArea::linePrefab)
        .Add("stitchColor", &StitchingArea::stitchColor, eng::Color::White());
}

}  // namespace game
