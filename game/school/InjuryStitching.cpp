/*
 * Matches the lines a player draws to the open guides of a cut and closes the wound part by part.
 * StartInteraction opens the drawing surface; after that each line arrives through OnStitchPlaced,
 * and StitchPlaced either sews the nearest guide or reports the line through OnStichFailed. Once
 * the count of sewn stitches reaches the number of guides, EndInteraction locks the surface, fades
 * the cut and has the link cure the pupil. The notifications are static, so a cut listens only
 * while it is enabled.
 */
#include "game/school/InjuryStitching.h"

#include <limits>

#include "engine/core/Reflection.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/tween/Ease.h"
#include "engine/time/tween/Tween.h"
#include "game/school/StitchingArea.h"

namespace game {

namespace {
constexpr float kClosed = 100.f;

// An unset transform counts as the world origin, so a guide lacking an end is measured from there.
eng::Vector3 At(const eng::Ref<eng::Transform>& t) {
    return t ? t->position() : eng::Vector3{0.f};
}
}  // namespace

void Stitch::Sew() {
    isDone = true;
    if (eng::SceneObject* g = guideline.Get()) g->SetActive(false);
}

void Stitch::Reflect(eng::FieldTable<Stitch>& f) {
    f.Add("startPoint", &Stitch::startPoint)
        .Add("endPoint", &Stitch::endPoint)
        .Add("guideline", &Stitch::guideline)
        .Add("blendIndex", &Stitch::blendIndex, 0);
}

void InjuryStitching::OnEnable() {
    OnStitchPlaced.Attach(this, &InjuryStitching::StitchPlaced);
}

void InjuryStitching::OnDisable() {
    OnStitchPlaced.Detach(this, &InjuryStitching::StitchPlaced);
}

float InjuryStitching::GetStitchDistance(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 start,
                                         eng::Vector3 end) {
    // Both pairings of the ends are summed and the smaller sum wins. For a guide from x = 0 to x =
    // 1 and a line drawn from 1 to 0, `along` is 1 + 1 = 2 and `crossed` is 0, so the result is 0.
    // As it is a sum, two ends each 0.008 off give 0.016 and pass kSewDistance, while 0.012 each
    // give 0.024 and fail.
    const float along = glm::distance(p0, start) + glm::distance(p1, end);
    const float crossed = glm::distance(p0, end) + glm::distance(p1, start);
    return std::min(along, crossed);
}

float InjuryStitching::GetStitchDistance(const eng::LineRenderer& line, const Stitch& stitch) const {
    return GetStitchDistance(line.GetPosition(0), line.GetPosition(1), At(stitch.startPoint),
                             At(stitch.endPoint));
}

Stitch* InjuryStitching::GetClosestStitch(const eng::LineRenderer& line) {
    Stitch* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (Stitch& s : stitches) {
        if (s.isDone) continue;
        const float d = GetStitchDistance(line, s);
        if (d < bestDistance) {
            bestDistance = d;
            // Points into `stitches`, so the vector must not be resized while the result is in
            // use.
            best = &s;
        }
    }
    return best;
}

void InjuryStitching::StartInteraction(InteractableNursing& controller, Callback onComplete) {
    link.Take(controller, std::move(onComplete));
    if (StitchingArea* area = stichArea.Get()) area->EnableStitching();
    if (!stitches.empty()) link.ShowSwipe(At(stitches[0].startPoint), At(stitches[0].endPoint), 1.f);
}

void InjuryStitching::StitchPlaced(eng::LineRenderer* line) {
    // Lines that arrive once the ending has begun are ignored, neither sewn nor reported as
    // failed.
    if (!line || line->positionCount() < 2 || _ending) return;
    Stitch* stitch = GetClosestStitch(*line);
    // The negated test also turns down a distance that is not a number.
    if (!stitch || !(GetStitchDistance(*line, *stitch) < kSewDistance)) {
        OnStichFailed.Raise(line);
        return;
    }
    // The hint goes away with the first sewn stitch; a failed line leaves it on screen.
    if (stitchesCount == 0) EventManager::TutorialOnboarding::HidePointer.Raise();
    // Counted before PlaceStitch, which derives the progress from it: the first of four stitches
    // shows 0.25.
    ++stitchesCount;
    PlaceStitch(*line, *stitch);
    if (stitchesCount == static_cast<int>(stitches.size())) EndInteraction();
}

void InjuryStitching::PlaceStitch(eng::LineRenderer& line, Stitch& stitch) {
    link.Progress(static_cast<float>(stitchesCount) / static_cast<float>(stitches.size()));
    // The guide is marked done before the tweens start, so a line drawn meanwhile cannot claim it
    // again.
    stitch.Sew();
    eng::Ref<eng::LineRenderer> l = &line;
    for (int i : {0, 1}) {
        const eng::Vector3 to = At(i == 0 ? stitch.startPoint : stitch.endPoint);
        eng::Tween::To<eng::Vector3>(
            line, [l, i] { return l ? l->GetPosition(i) : eng::Vector3{0.f}; },
            [l, i](eng::Vector3 p) {
                if (l && l->positionCount() > i) l->SetPosition(i, p);
            },
            to, kPlaceSeconds)
            .SetEase(eng::Ease::OutCubic);
    }
    eng::Ref<InjuryStitching> self = this;
    eng::Ref<eng::SkinnedMeshRenderer> mesh = _mesh;
    const int shape = stitch.blendIndex;
    auto closed = [self] {
        if (!self) return;
        InjuryLink::Success(self->stars.Get());
    };
    // Without a mesh there is no closing to wait for, so the success cue comes at once.
    if (!mesh) return closed();
    eng::Tween::To<float>(
        *mesh, [mesh, shape] { return mesh ? mesh->GetBlendShapeWeight(shape) : 0.f; },
        [mesh, shape](float w) {
            if (mesh) mesh->SetBlendShapeWeight(shape, w);
        },
        kClosed, kPlaceSeconds)
        .SetEase(eng::Ease::OutCubic)
        .OnComplete(closed);
}

void InjuryStitching::EndInteraction() {
    if (_ending) return;
    _ending = true;
    if (StitchingArea* area = stichArea.Get()) {
        area->Lock();
        area->Clear(static_cast<int>(kFadeSeconds));
    }
    eng::Ref<InjuryStitching> self = this;
    // The cue falls at 1 s, halfway through the 2 s fade.
    eng::Tween::DelayedCall(kEndCueAfter, [self] {
        if (!self) return;
        EventManager::Sounds::PlaySoundOneShotEnum.Raise(SoundEffect::XpLevelUp, 1.f);
        if (eng::ParticleSystem* p = self->particles.Get()) p->Play();
    }).SetTarget(*this);
    eng::SkinnedMeshRenderer* mesh = _mesh.Get();
    // Without a mesh the fade time is added to the delay, so the cure comes after 2 + 1.5 = 3.5 s
    // on both paths.
    if (!mesh) return link.CureAfter(*this, kFadeSeconds + kCureAfterFade);
    // The cut's own copy: the fade must not reach the material other cuts share.
    eng::DOColor(mesh->material(), {0.f, 0.f, 0.f, 0.f}, kFadeSeconds, this)
        .SetEase(eng::Ease::OutCubic)
        .OnComplete([self] {
            if (self) self->link.CureAfter(*self, kCureAfterFade);
        });
}

void InjuryStitching::Reflect(eng::FieldTable<InjuryStitching>& f) {
    f.Add("_injuryType", &InjuryStitching::_injuryType, InjuryType::Stitch)
        .Add("stitches", &InjuryStitching::stitches)
        .Add("stichArea", &InjuryStitching::stichArea)
        .Add("stars", &InjuryStitching::stars)
        .Add("particles", &InjuryStitching::particles)
        .Add("_mesh", &InjuryStitching::_mesh);
}

}  // namespace game
