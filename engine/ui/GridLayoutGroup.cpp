/*
 * Measures and places a grid of equal cells. Total derives the wanted width or height from the
 * child count and the constraint; SetCells then works out the whole grid on each pass but writes
 * one axis of the children. In Flexible mode the height depends on how many columns fit the
 * group's current width, so the width must be settled before the height is measured.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Rounds up so a part-filled line still counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }
}  // namespace

int GridLayoutGroup::FittingCount(int axis) const {
    const float size = rectTransform()->rect().size()[axis];
    const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    const float step = cellSize_[axis] + spacing_[axis];
    if (step <= 0) return INT_MAX;
    // A run of n cells has n - 1 gaps, so one spacing is added before dividing: 320 wide with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps float error from turning an
    // exact fit into 2.
    return std::max(1, static_cast<int>(std::floor((size - pad + spacing_[axis] + 0.001f) / step)));
}

LayoutGroup::Sizes GridLayoutGroup::Total(int axis) const {
    const int count = static_cast<int>(rectChildren().size());
    int minCount = 1, prefCount = 1;
    if (axis == 0) {
        if (constraint_ == Constraint::FixedColumnCount) {
            minCount = prefCount = constraintCount_;
        } else if (constraint_ == Constraint::FixedRowCount) {
            minCount = prefCount = CeilDiv(count, constraintCount_);
        } else {
            minCount = 1;
            // Prefers a roughly square grid: 7 children give ceil(2.65) = 3 columns.
            prefCount = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        const float pad = padding_.horizontal();
        return {pad + (cellSize_.x + spacing_.x) * minCount - spacing_.x,
                pad + (cellSize_.x + spacing_.x) * prefCount - spacing_.x, -1};
    }
    if (constraint_ == Constraint::FixedColumnCount) {
        minCount = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minCount = constraintCount_;
    } else {
        minCount = CeilDiv(count, FittingCount(0));
    }
    const float v = padding_.vertical() + (cellSize_.y + spacing_.y) * minCount - spacing_.y;
    return {v, v, -1};
}

void GridLayoutGroup::SetCells(int axis) {
    const auto children = rectChildren();
    const int count = static_cast<int>(children.size());
    // Without children the clamps below would get an upper bound of 0 under a lower bound of 1,
    // which std::clamp does not allow.
    if (count == 0) return;
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = count > cellsX ? CeilDiv(count, cellsX) : 1;
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = count > cellsY ? CeilDiv(count, cellsY) : 1;
    } else {
        cellsX = FittingCount(0);
        cellsY = FittingCount(1);
    }
    // The corner's value splits into right (remainder) and bottom (quotient): LowerRight = 3 gives
    // 1 and 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // The block to align spans occupied cells, not all that would fit: 2 children where 5
        // columns fit make it 2 wide.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }
    const Vector2 required(actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors the index inside the occupied block: with 3 columns, column 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        if (axis == 0) SetChildAlongAxis(children[i], 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        else SetChildAlongAxis(children[i], 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

}  // namespace engine
