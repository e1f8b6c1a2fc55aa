/*
 * Lays children out in equal cells. CellCounts picks the columns and rows, and both layout steps
 * use it: the first turns the counts into the size the group asks for, the second turns each
 * child's index into a column and row and sets its rect. Child sizes are never consulted, so the
 * minimum and preferred sizes are the same.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Reflection.h"

namespace eng {

Vector2Int GridLayoutGroup::CellCounts(int n) const {
    // Both counts are held at 1 or more to keep the divisions below valid; the callers deal with
    // zero children themselves.
    n = std::max(n, 1);
    int count = std::max(constraintCount, 1);
    // Rounds up so a part-filled line still counts: 7 children in 3 columns give (7 + 2) / 3 = 3
    // rows.
    if (constraint == GridConstraint::FixedColumnCount) return {count, (n + count - 1) / count};
    if (constraint == GridConstraint::FixedRowCount) return {(n + count - 1) / count, count};
    Rect r = const_cast<GridLayoutGroup*>(this)->rectTransform().rect();
    if (startAxis == GridAxis::Horizontal) {
        // One extra spacing is added because a row has one gap fewer than it has cells. With width
        // 320, no padding, cells of 100 and spacing 10, 330.001 / 110 gives 3 columns. The small
        // extra keeps float rounding from dropping a column that fits exactly.
        float room = r.width - float(padding.horizontal()) + spacing.x + 0.001f;
        int cols = std::clamp(static_cast<int>(std::floor(room / (cellSize.x + spacing.x))), 1, n);
        return {cols, (n + cols - 1) / cols};
    }
    float room = r.height - float(padding.vertical()) + spacing.y + 0.001f;
    int rows = std::clamp(static_cast<int>(std::floor(room / (cellSize.y + spacing.y))), 1, n);
    return {(n + rows - 1) / rows, rows};
}

void GridLayoutGroup::CalculateLayoutInput() {
    int n = static_cast<int>(LayoutUtility::ActiveChildren(rectTransform()).size());
    Vector2Int cells = CellCounts(n);
    // CellCounts returns at least one cell, so without this an empty group would ask for a cell's
    // size instead of its padding alone.
    if (n == 0) cells = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        int k = cells[axis];
        float pad = axis == 0 ? float(padding.horizontal()) : float(padding.vertical());
        _preferred[axis] = pad + k * cellSize[axis] + std::max(0, k - 1) * spacing[axis];
        _min[axis] = _preferred[axis];
    }
}

void GridLayoutGroup::SetLayout() {
    RectTransform& self = rectTransform();
    auto children = LayoutUtility::ActiveChildren(self);
    int n = static_cast<int>(children.size());
    if (n == 0) return;
    Vector2Int cells = CellCounts(n);
    bool rowsFirst = startAxis == GridAxis::Horizontal;
    int perLine = rowsFirst ? cells.x : cells.y;
    // A single unfinished line is aligned by the cells it really fills: 2 children in 5 fixed
    // columns are centred as a block 2 cells wide, not 5.
    int usedX = rowsFirst ? std::min(cells.x, n) : cells.x;
    int usedY = rowsFirst ? cells.y : std::min(cells.y, n);
    Vector2 required{usedX * cellSize.x + (usedX - 1) * spacing.x,
                     usedY * cellSize.y + (usedY - 1) * spacing.y};
    Vector2 inner = self.rect().size() - Vector2{float(padding.horizontal()), float(padding.vertical())};
    Vector2 start{padding.left + (inner.x - required.x) * AlignmentOnAxis(0),
                  padding.top + (inner.y - required.y) * AlignmentOnAxis(1)};
    bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = rowsFirst ? i % perLine : i / perLine;
        int y = rowsFirst ? i / perLine : i % perLine;
        // Mirrors the index for the far corners: with 3 columns used, the first child goes to
        // column 2.
        if (fromRight) x = usedX - 1 - x;
        if (fromBottom) y = usedY - 1 - y;
        children[static_cast<size_t>(i)]->SetInsetAndSizeFromParentEdge(
            RectTransform::Edge::Left, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
        children[static_cast<size_t>(i)]->SetInsetAndSizeFromParentEdge(
            RectTransform::Edge::Top, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
    }
}

void GridLayoutGroup::Reflect(FieldTable<GridLayoutGroup>& f) {
    f.Add("cellSize", &GridLayoutGroup::cellSize, Vector2{100.f});
    f.Add("spacing", &GridLayoutGroup::spacing, Vector2{0.f});
    f.Add("startCorner", &GridLayoutGroup::startCorner, GridCorner::UpperLeft);
    f.Add("startAxis", &GridLayoutGroup::startAxis, GridAxis::Horizontal);
    f.Add("constraint", &GridLayoutGroup::constraint, GridConstraint::Flexible);
    f.Add("constraintCount", &GridLayoutGroup::constraintCount, 2);
}

}  // namespace eng
