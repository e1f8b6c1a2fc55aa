/*
 * Runs a treatment in which tweezers, ointment and a band-aid are dragged to their targets in
 * turn. taskStep is the shared state: a press at 0, 3 or 5 picks a tool up and moves on one step,
 * where FixedUpdate drags the tool and tests its reach. A reached target starts that tool's tween
 * sequence, which locks input and reports progress. The first two sequences then set the next pick
 * step and unlock, while the band-aid's ends the interaction. StartInteraction must come first,
 * since movementLocked starts out true.
 */
#include "game/school/GlassInjury.h"

#include <algorithm>

#include "engine/core/Reflection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTweens.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/TransformTweens.h"
#include "engine/time/tween/Tween.h"

namespace game {

namespace {
constexpr eng::Color kGone{0.f, 0.f, 0.f, 0.f};
constexpr float kTrayDelay = 0.25f;
constexpr float kTrayLowerSeconds = 0.4f;
constexpr float kTrayMoveSeconds = 0.5f;
constexpr float kHintSeconds = 1.5f;
constexpr float kShardRise = 0.07f;

void Show(eng::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

// The order of the rows matters: the sequences read their progress by index, 0 for the tweezers, 1
// for the ointment and 2 for the band-aid.
const std::vector<GlassInjury::ToolStep>& GlassInjury::ToolSteps() {
    static const std::vector<ToolStep> steps{
        {Tool::Tweezers, 0, 0, {0.f, 0.02f, 0.f}, 2, 0.03f, 0.3f},
        {Tool::Ointment, 3, 4, {0.03f, 0.02f, -0.01f}, -1, 0.035f, 0.7f},
        {Tool::BandAid, 5, 5, {0.f, 0.02f, -0.03f}, 5, 0.03f, 1.f},
    };
    return steps;
}

const GlassInjury::ToolStep* GlassInjury::PickedAt(int step) {
    auto it = std::ranges::find(ToolSteps(), step, &ToolStep::pickStep);
    return it == ToolSteps().end() ? nullptr : &*it;
}

// A press raises taskStep by one, so the held tool is the one picked a step earlier: at 4 this
// finds the ointment's pick step 3, while at 2 or 3 it finds nothing.
const GlassInjury::ToolStep* GlassInjury::HeldAt(int step) {
    return PickedAt(step - 1);
}

eng::SceneObject* GlassInjury::ToolObject(Tool tool) const {
    switch (tool) {
        case Tool::Tweezers:
            return tweezers.Get();
        case Tool::Ointment:
            return oinment.Get();
        case Tool::BandAid:
            return bandAid ? &bandAid->gameObject() : nullptr;
    }
    return nullptr;
}

eng::Transform* GlassInjury::Pose(int index) const {
    if (index < 0 || index >= static_cast<int>(movementPositions.size())) return nullptr;
    return movementPositions[static_cast<size_t>(index)].Get();
}

// Opens input by clearing movementLocked. taskStep is not reset, so the hint and the next press
// follow whatever step it holds.
void GlassInjury::StartInteraction(InteractableNursing& controller, Callback onComplete) {
    link.Take(controller, std::move(onComplete));
    interactionActive = true;
    movementLocked = false;
    ShowHint();
}

void GlassInjury::ShowHint() {
    const ToolStep* step = PickedAt(taskStep);
    eng::SceneObject* tool = step ? ToolObject(step->tool) : nullptr;
    eng::Vector3 wound = injuryHeavy ? injuryHeavy->transform().position() : transform().position();
    if (tool) return link.ShowSwipe(tool->transform().position(), wound, kHintSeconds);
    EventManager::TutorialOnboarding::ShowPointerSwipe3D.Raise({0.f, 0.f}, {0.f, 0.f}, kHintSeconds);
}

void GlassInjury::OnPointerDown(eng::PointerEventData&) {
    Press();
}

// The tool stays in heldItem where it was left; the next press picks nothing up at a held step and
// just resumes the drag.
void GlassInjury::OnPointerUp(eng::PointerEventData&) {
    isPointerDown = false;
}

void GlassInjury::Press() {
    if (movementLocked) return;
    isPointerDown = true;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Click, 1.f);
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
    if (const ToolStep* step = PickedAt(taskStep)) {
        PickUp(*step);
        ++taskStep;
    }
}

void GlassInjury::PickUp(const ToolStep& step) {
    EventManager::Haptics::PlayHaptic.Raise(GameHaptic::LightImpact);
    EventManager::TutorialOnboarding::HidePointer.Raise();
    eng::SceneObject* tool = ToolObject(step.tool);
    if (!tool) return;
    eng::Transform& t = tool->transform();
    // Under the tray's parent the tool no longer follows the tray when that is lowered.
    if (eng::SceneObject* tr = tray.Get()) t.SetParent(tr->transform().parent());
    if (eng::Transform* hold = Pose(step.holdPose)) t.SetEulerAngles(hold->eulerAngles());
    heldItem = &t;
    holdOffset = step.holdOffset;
    if (step.tool == Tool::BandAid)
        if (eng::SceneObject* tr = tray.Get())
            eng::DOLocalMoveY(tr->transform(), kTrayDown, kTrayLowerSeconds).SetDelay(kTrayDelay);
}

void GlassInjury::FixedUpdate() {
    if (!isPointerDown || movementLocked) return;
    if (eng::Transform* held = heldItem.Get()) {
        eng::Vector3 hit;
        // A ray that hits none of the surface layers leaves the tool in place, but the reach test
        // below still runs.
        if (link.PointerHit(static_cast<uint32_t>(surfaceLayers), kRayDistance, hit))
            held->SetPosition(hit + holdOffset);
    }
    TestReach();
}

void GlassInjury::TestReach() {
    const ToolStep* step = HeldAt(taskStep);
    eng::Transform* held = heldItem.Get();
    if (!step || !held || movementLocked) return;
    eng::Transform* target =
        step->targetPose < 0 ? (injuryHeavy ? &injuryHeavy->transform() : nullptr) : Pose(step->targetPose);
    // The tool's position includes its hold offset: with the finger's hit right on the target
    // pose, the tweezers are 0.02 away, under their reach of 0.03. A distance equal to the reach
    // does not count.
    if (!target || glm::distance(held->position(), target->position()) >= step->reach) return;
    switch (step->tool) {
        case Tool::Tweezers:
            return ShardSequence();
        case Tool::Ointment:
            return OintmentSequence();
        case Tool::BandAid:
            return BandAidSequence();
    }
}

// Takes about 5 seconds with a tray: the tweezers fetch the shard, lift it, carry it over and come
// to rest, then the tray goes down, is restocked and comes up. Poses are read while the sequence
// is built, so moving them later does not change the path.
void GlassInjury::ShardSequence() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Click, 1.f);
    movementLocked = true;
    // Step 2 is neither a pick step nor a held step, so no tool is active until the sequence sets
    // 3.
    taskStep = 2;
    eng::Transform* tw = tweezers ? &tweezers->transform() : nullptr;
    eng::Transform* shardAt = Pose(2);
    eng::Transform* above = Pose(3);
    eng::Transform* rest = Pose(1);
    if (!tw || !shardAt || !above || !rest) return;
    // The callbacks run later, when this object may be gone, so they capture a Ref and test it
    // first.
    eng::Ref<GlassInjury> self = this;
    eng::SequenceHandle s = eng::Tween::Sequence();
    s.Append(eng::DOMove(*tw, shardAt->position(), 0.5f));
    s.AppendCallback([self] {
        if (self && self->glassPiece && self->tweezers)
            self->glassPiece->transform().SetParent(&self->tweezers->transform());
    });
    s.Append(eng::DOMove(*tw, shardAt->position() + eng::Vector3{0.f, kShardRise, 0.f}, 0.5f));
    s.AppendInterval(0.5f);
    s.Append(eng::DOMove(*tw, above->position(), 1.f)).Join(eng::DORotate(*tw, above->eulerAngles(), 1.f));
    // Both go under the tray here so that they sink with it below.
    s.AppendCallback([self] {
        if (!self || !self->tray) return;
        eng::Transform* t = &self->tray->transform();
        if (self->glassPiece) self->glassPiece->transform().SetParent(t);
        if (self->tweezers) self->tweezers->transform().SetParent(t);
    });
    s.Append(eng::DOMove(*tw, rest->position(), 0.5f)).Join(eng::DORotate(*tw, rest->eulerAngles(), 0.5f));
    s.AppendCallback([self] {
        if (!self) return;
        InjuryLink::Success(self->stars.Get());
        // With no held item, FixedUpdate has nothing to drag until the next pick-up.
        self->heldItem = nullptr;
    });
    s.AppendInterval(1.f);
    if (eng::SceneObject* tr = tray.Get())
        s.Append(eng::DOLocalMoveY(tr->transform(), kTrayDown, kTrayMoveSeconds));
    // The swap happens while the tray is down, so it comes back up with the next tools. taskStep
    // becomes 3 before ShowHint runs, because the hint looks its tool up by that step.
    s.AppendCallback([self] {
        if (!self) return;
        self->link.Progress(ToolSteps()[0].progress);
        Show(self->tweezers.Get(), false);
        Show(self->glassPiece.Get(), false);
        Show(self->oinment.Get(), true);
        if (self->bandAid) Show(&self->bandAid->gameObject(), true);
        self->taskStep = 3;
    });
    if (eng::SceneObject* tr = tray.Get())
        s.Append(eng::DOLocalMoveY(tr->transform(), kTrayUp, kTrayMoveSeconds));
    s.AppendCallback([self] {
        if (!self) return;
        self->ShowHint();
        self->movementLocked = false;
    });
    s.SetTarget(*this);
}

// Takes about 4.3 seconds: 0.25 to the pose, 1.3 of spreading, 0.5 of waiting, 0.25 to shrink the
// tool away, 1 of fading and 1 of pause. taskStep stays at the held step 4 until the end, so
// movementLocked is what keeps the reach test from starting the sequence again.
void GlassInjury::OintmentSequence() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Click, 1.f);
    movementLocked = true;
    eng::Transform* oi = oinment ? &oinment->transform() : nullptr;
    eng::Transform* place = Pose(4);
    if (!oi || !place) return;
    // The fades below must not reach the materials other wounds share.
    std::shared_ptr<eng::Material> heavy = injuryHeavy ? injuryHeavy->material() : nullptr;
    std::shared_ptr<eng::Material> paste = pasteMesh ? pasteMesh->material() : nullptr;
    eng::Ref<GlassInjury> self = this;
    eng::SequenceHandle s = eng::Tween::Sequence();
    s.Append(eng::DOMove(*oi, place->position(), 0.25f));
    s.AppendCallback([self] {
        if (self) Show(self->pasteObj.Get(), true);
    });
    s.Append(eng::DOLocalMoveX(*oi, 0.2f, 1.3f));
    if (eng::SceneObject* p = pasteObj.Get()) {
        // Only y changes, reaching 1 over the same 1.3 seconds as the tool's slide.
        eng::Vector3 sc = p->transform().localScale();
        s.Join(eng::DOScale(p->transform(), eng::Vector3{sc.x, 1.f, sc.z}, 1.3f));
    }
    s.AppendInterval(0.5f);
    s.AppendCallback([self] {
        if (!self) return;
        InjuryLink::Success(self->stars.Get());
        self->heldItem = nullptr;
    });
    s.Append(eng::DOScale(*oi, 0.f, 0.25f));
    s.AppendCallback([self] {
        if (self && self->injuryLight) Show(&self->injuryLight->gameObject(), true);
    });
    if (heavy) s.Append(eng::DOColor(heavy, kGone, 1.f, this).SetEase(eng::Ease::OutCubic));
    if (paste) s.Join(eng::DOColor(paste, kGone, 1.f, this).SetEase(eng::Ease::OutCubic));
    s.AppendCallback([self] {
        if (!self) return;
        if (self->injuryHeavy) Show(&self->injuryHeavy->gameObject(), false);
        self->link.Progress(ToolSteps()[1].progress);
    });
    s.AppendInterval(1.f);
    s.AppendCallback([self] {
        if (!self) return;
        self->taskStep = 5;
        self->ShowHint();
        self->movementLocked = false;
    });
    s.SetTarget(*this);
}

void GlassInjury::BandAidSequence() {
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::Click, 1.f);
    movementLocked = true;
    eng::Transform* band = bandAid ? &bandAid->transform() : nullptr;
    eng::Transform* place = Pose(5);
    if (!band || !place) return;
    std::shared_ptr<eng::Material> light = injuryLight ? injuryLight->material() : nullptr;
    std::shared_ptr<eng::Material> dressing = bandAid->material();
    eng::Ref<GlassInjury> self = this;
    eng::SequenceHandle s = eng::Tween::Sequence();
    s.Append(eng::DOMove(*band, place->position(), 0.5f));
    s.AppendCallback([self] {
        if (!self) return;
        InjuryLink::Success(self->stars.Get());
        self->link.Progress(ToolSteps()[2].progress);
    });
    s.AppendInterval(1.f);
    // Read before the inserts, this is 0.5 + 1 = 1.5 seconds. The light wound then fades from 1.5
    // to 2.5 and the band-aid from 2 to 3, and the interaction ends at 2.5, halfway through the
    // band-aid's fade.
    const float fadeAt = s.Duration();
    if (light) s.Insert(fadeAt, eng::DOColor(light, kGone, 1.f, this).SetEase(eng::Ease::OutCubic));
    s.Insert(fadeAt + 0.5f, eng::DOColor(dressing, kGone, 1.f, this).SetEase(eng::Ease::OutCubic));
    s.InsertCallback(fadeAt + 1.f, [self] {
        if (self) self->EndInteraction();
    });
    s.SetTarget(*this);
}

void GlassInjury::EndInteraction() {
    // After one call this does nothing until StartInteraction sets the flag again, so the closing
    // effects and the cure are not repeated.
    if (!interactionActive) return;
    interactionActive = false;
    EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::XpLevelUp, 1.f);
    if (eng::ParticleSystem* p = particles.Get()) p->Play();
    link.CureAfter(*this, kCureAfter);
}

void GlassInjury::Reflect(eng::FieldTable<GlassInjury>& f) {
    f.Add("_injuryType", &GlassInjury::_injuryType, InjuryType::GlassShard)
        .Add("injuryHeavy", &GlassInjury::injuryHeavy)
        .Add("injuryLight", &GlassInjury::injuryLight)
        .Add("glassPiece", &GlassInjury::glassPiece)
        .Add("movementPositions", &GlassInjury::movementPositions)
        .Add("pasteObj", &GlassInjury::pasteObj)
        .Add("pasteMesh", &GlassInjury::pasteMesh)
        .Add("tray", &GlassInjury::tray)
        .Add("tweezers", &GlassInjury::tweezers)
        .Add("oinment", &GlassInjury::oinment)
        .Add("bandAid", &GlassInjury::bandAid)
        .Add("particles", &GlassInjury::particles)
        .Add("stars", &GlassInjury::stars)
        .Add("surfaceLayers", &GlassInjury::surfaceLayers, 0);
}

}  // namespace game
