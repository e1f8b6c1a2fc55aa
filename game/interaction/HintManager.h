#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMesh.h"
#include "game/interaction/MaterialOffsetter.h"

namespace eng {
class LineRenderer;
class Material;
class SceneObject;
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

class Task;

/// Cuts each straight section between consecutive corners into `segments` pieces and ends on the
/// last corner: (n - 1) x segments + 1 points for n corners. `out` is emptied first.
void SubdividePath(std::span<const eng::Vector3> corners, int segments, std::vector<eng::Vector3>& out);

/// The hint: a line just above the floor along the navigation mesh, from this object (on the player)
/// to the object of the newest waypoint. Bought on the HUD's hint button with a rewarded ad, free on
/// the second day, consumed by any task completion and hidden while the HUD is.
class HintManager : public eng::Behaviour {
public:
    static constexpr int kMaxCorners = 256;

    eng::Ref<eng::LineRenderer> lineRenderer;
    /// Height above the path at which the line is drawn.
    float pathHeight = 0.1f;
    MaterialOffsetter materialOffsetter;
    /// Pieces per straight section of the path.
    int smoothingSegments = 10;
    /// Radius within which the start and the target are snapped onto the mesh.
    float navigationSampleDistance = 2.f;

    /// Remembers the button and offers the rewarded ad; without a target or a line no ad is offered.
    void HandleHintButtonPressed(eng::SceneObject* hintButton);
    void SetHintTarget(eng::Transform* target);
    /// Shows the hint now, without an ad; false (with a warning) without a line or a target.
    bool ActivateHint();
    void DeactivateHint(std::shared_ptr<Task> task);
    void ShowHintOnDay2(std::shared_ptr<Task> task);
    void HideHintForMiniGame();
    void ShowHintAfterMiniGame();

    bool isHintActive() const { return _isHintActive; }
    bool miniGameHintState() const { return _miniGameHintState; }
    eng::Transform* currentTarget() const { return _currentTarget.Get(); }
    /// The points of the last path drawn, before they are raised by `pathHeight`.
    const std::vector<eng::Vector3>& pathPoints() const { return _smoothPathBuffer; }

    static void Reflect(eng::FieldTable<HintManager>& f);

protected:
    void Awake() override;
    void OnEnable() override { Bind(true); }
    void OnDisable() override { Bind(false); }
    void Update() override;

private:
    void Bind(bool on);
    void OnRewardedAdCompleted();
    bool CanActivate() const;
    void UsePathMaterial(eng::LineRenderer& line);
    void RecalculatePath(eng::LineRenderer& line, const eng::Transform& target);
    void ClearLine(eng::LineRenderer& line);

    eng::NavMeshPath _path;
    eng::Ref<eng::Transform> _currentTarget;
    bool _isHintActive = false;
    eng::Ref<eng::SceneObject> _hintUIObject;
    bool _miniGameHintState = false;
    std::array<eng::Vector3, kMaxCorners> _cornersBuffer{};
    std::vector<eng::Vector3> _smoothPathBuffer;
    // The line's own copy of its material, made on the first activation and kept.
    std::shared_ptr<eng::Material> _pathMaterial;
};

}  // namespace game
