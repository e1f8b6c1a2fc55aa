#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/school/ClassHooks.h"
#include "game/school/IInjury.h"
#include "game/school/InjuryLink.h"

namespace eng {
class LineRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class StitchingArea;

/// One guide of the cut: the stitch drawn onto it closes that part of the wound.
struct Stitch {
    eng::Ref<eng::Transform> startPoint;
    eng::Ref<eng::Transform> endPoint;
    eng::Ref<eng::SceneObject> guideline;
    /// The cut's blend shape that closes this part.
    int blendIndex = 0;
    bool isDone = false;

    void Sew();
    static void Reflect(eng::FieldTable<Stitch>& f);
};

/// A cut with a row of stitch guides: each stitch is a straight line drawn over a guide, in either
/// direction; a line too far from every open guide is removed. When all are sewn the cut fades away.
class InjuryStitching : public eng::Behaviour, public IInjury {
public:
    /// Raised by the drawing surface when the finger lifts after drawing a line.
    static inline ClassNotification<eng::LineRenderer*> OnStitchPlaced{"InjuryStitching.OnStitchPlaced"};
    /// Raised for a line that matches no guide; the surface removes it.
    static inline ClassNotification<eng::LineRenderer*> OnStichFailed{"InjuryStitching.OnStichFailed"};

    /// A line must lie closer than this to a guide to sew it.
    static constexpr float kSewDistance = 0.02f;
    static constexpr float kPlaceSeconds = 0.25f;
    static constexpr float kFadeSeconds = 2.f;
    static constexpr float kCureAfterFade = 1.5f;
    static constexpr float kEndCueAfter = 1.f;

    InjuryType _injuryType = InjuryType::Stitch;
    std::vector<Stitch> stitches;
    eng::Ref<StitchingArea> stichArea;
    eng::Ref<eng::ParticleSystem> stars;
    eng::Ref<eng::ParticleSystem> particles;
    eng::Ref<eng::SkinnedMeshRenderer> _mesh;
    int stitchesCount = 0;
    InjuryLink link;

    /// The sum of the two end distances, in the better of the two directions.
    static float GetStitchDistance(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 start, eng::Vector3 end);
    float GetStitchDistance(const eng::LineRenderer& line, const Stitch& stitch) const;
    /// The nearest open guide (the earlier on a tie); null when every guide is sewn.
    Stitch* GetClosestStitch(const eng::LineRenderer& line);

    InjuryType injuryType() const override { return _injuryType; }
    void SetInjuryType(InjuryType type) override { _injuryType = type; }
    eng::Transform& injuryTransform() override { return transform(); }
    void StartInteraction(InteractableNursing& controller, Callback onComplete) override;
    void EndInteraction() override;

    void StitchPlaced(eng::LineRenderer* line);

    static void Reflect(eng::FieldTable<InjuryStitching>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceStitch(eng::LineRenderer& line, Stitch& stitch);
    bool _ending = false;
};

}  // namespace game
