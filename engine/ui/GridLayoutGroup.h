#pragma once

#include "engine/ui/LayoutGroup.h"

namespace eng {

/// Numbers as stored in scenes.
enum class GridCorner : int { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
enum class GridAxis : int { Horizontal = 0, Vertical = 1 };
enum class GridConstraint : int { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

/// Children in equal cells, filling rows (or columns) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize{100.f};
    Vector2 spacing{0.f};
    GridCorner startCorner = GridCorner::UpperLeft;
    /// Fill along rows first (Horizontal) or columns first.
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    static void Reflect(FieldTable<GridLayoutGroup>& f);

protected:
    void CalculateLayoutInput() override;
    void SetLayout() override;

private:
    /// Columns and rows for `n` children in the current rect.
    Vector2Int CellCounts(int n) const;
};

}  // namespace eng
