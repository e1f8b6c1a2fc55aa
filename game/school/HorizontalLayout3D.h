#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/framework/GameEnum.h"

namespace eng {
template <class C>
class FieldTable;
}  // namespace eng

namespace game {

// clang-format off
#define GAME_LAYOUT_AXIS_VALUES(V) V(X, 0) V(Y, 1) V(Z, 2)
#define GAME_LAYOUT_ALIGNMENT_VALUES(V) V(Start, 0) V(Center, 1) V(End, 2)
#define GAME_LAYOUT_SORT_MODE_VALUES(V) V(None, 0) V(ByName, 1) V(ByHierarchy, 2)
// clang-format on
/// The local axis a 3D row runs along.
GAME_ENUM(LayoutAxis, GAME_LAYOUT_AXIS_VALUES)
/// Where a 3D row lies relative to its parent's origin.
GAME_ENUM(LayoutAlignment, GAME_LAYOUT_ALIGNMENT_VALUES)
/// The order of a 3D row's children.
GAME_ENUM(LayoutSortMode, GAME_LAYOUT_SORT_MODE_VALUES)

/// Lines the active children of its object up along one local axis by the sizes of their box colliders.
/// World bounds are used as local lengths, so the row object is expected to be unscaled.
class HorizontalLayout3D : public eng::Behaviour {
public:
    static constexpr float kMoveSeconds = 0.25f;

    LayoutAxis axis = LayoutAxis::X;
    LayoutAlignment alignment = LayoutAlignment::Center;
    LayoutSortMode sortMode = LayoutSortMode::ByHierarchy;
    float spacing = 0.2f;
    float paddingStart = 0.1f;
    float paddingEnd = 0.1f;
    bool rebuildOnStart = true;
    bool rebuildOnChildrenChanged = true;
    std::vector<eng::Ref<eng::Transform>> children;

    /// One layout pass; with `animate` each child slides to its slot.
    void Rebuild(bool animate);
    void Refresh() { Rebuild(false); }
    void CollectChildren();
    void SortChildren();
    float CalculateTotalSize() const;
    float GetStartPosition(float totalSize) const;
    float GetAxisSize(eng::Vector3 size) const;
    void SetAxis(eng::Vector3& pos, float value) const;

    static void Reflect(eng::FieldTable<HorizontalLayout3D>& f);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::vector<const eng::Transform*> CurrentChildren() const;

    // The child list the last pass saw; a change in it lays the row out again.
    std::vector<const eng::Transform*> _seen;
};

}  // namespace game
