#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/time/Routine.h"

namespace eng {
template <class C>
class FieldTable;
}

namespace game::Tiny {

/// A ribbon mesh behind a moving object: its cross-section is sampled once per physics step and the
/// rows between samples are rounded with Catmull-Rom corners.
class Trail : public eng::Behaviour {
public:
    std::shared_ptr<eng::Material> material;
    /// Seconds of history in the ribbon.
    float duration = 0.1f;
    /// Interpolated rows between two sampled rows.
    int corner = 1;
    bool loop = false;
    /// Cross-section in the object's own space.
    std::vector<eng::Vector3> points{{0.f, 0.f, -1.f}, {0.f, 0.f, 1.f}};
    bool playOnAwake = false;
    eng::Ref<eng::SceneObject> trailGo;
    std::shared_ptr<eng::Mesh> mesh;
    /// Rows of world positions, newest first, one vertex per point.
    std::vector<eng::Vector3> vertices;
    int lastSegmentCount = -1, lastCorner = -1, pointCount = -1;
    float toCornerT = 0.5f;

    /// Closes the cross-section; only with three or more points.
    bool Loop() const { return loop && points.size() > 2; }
    const std::vector<eng::Vector3>& Points() const { return points; }
    void SetPoints(std::vector<eng::Vector3> value) { points = std::move(value); }
    void Play();
    /// Back to a zero-length ribbon at the object.
    void Clear();
    /// The routine sampling each physics step runs.
    bool IsRunning() const { return static_cast<bool>(_update); }

    static eng::Vector3 CatmullRomSpline(eng::Vector3 p0, eng::Vector3 p1, eng::Vector3 p2, eng::Vector3 p3,
                                         float t);

    static void Reflect(eng::FieldTable<Trail>& f);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    void Initialise(int segments);
    void Collapse();
    void WriteNewestRow();
    void Sample();
    eng::Routine StepEachPhysicsStep();
    int Rows() const { return lastSegmentCount * (lastCorner + 1); }

    eng::RoutineHandle _update;
    eng::Vector3 _lastPosition{0.f};
    eng::Quaternion _lastRotation{1.f, 0.f, 0.f, 0.f};
    eng::Vector3 _lastScale{1.f};
};

}  // namespace game::Tiny
