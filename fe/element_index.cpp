#include "fe/element_index.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vh::fe {

namespace {

// An element spreads over at most this many cells in either direction before the grid is made coarser:
// about one element per cell on an even mesh.
constexpr double kElementsPerCell = 1.0;

}  // namespace

void ElementIndex::Arrange(std::vector<ElementBox> boxes, std::vector<std::int32_t> slots,
                           std::vector<std::int32_t> everywhere) {
    boxes_ = std::move(boxes);
    slots_ = std::move(slots);
    everywhere_ = std::move(everywhere);
    std::sort(everywhere_.begin(), everywhere_.end(), std::greater<>());
    cellStart_.assign(1, 0);
    cellEntries_.clear();
    columns_ = rows_ = 0;
    if (boxes_.empty()) return;

    double minX = boxes_[0].minX, maxX = boxes_[0].maxX, minY = boxes_[0].minY, maxY = boxes_[0].maxY;
    for (const ElementBox& b : boxes_) {
        minX = std::min<double>(minX, b.minX);
        maxX = std::max<double>(maxX, b.maxX);
        minY = std::min<double>(minY, b.minY);
        maxY = std::max<double>(maxY, b.maxY);
    }
    // Square cells, about one element each, at most 4096 x 4096 of them.
    const double w = std::max(maxX - minX, 1e-30), h = std::max(maxY - minY, 1e-30);
    const double cells = std::max(1.0, static_cast<double>(boxes_.size()) / kElementsPerCell);
    const double side = std::sqrt(w * h / cells);
    columns_ = static_cast<std::int32_t>(std::clamp(std::ceil(w / side), 1.0, 4096.0));
    rows_ = static_cast<std::int32_t>(std::clamp(std::ceil(h / side), 1.0, 4096.0));
    minX_ = minX;
    minY_ = minY;
    cellsPerX_ = columns_ / w;
    cellsPerY_ = rows_ / h;

    auto column = [&](double x) {
        return static_cast<std::int32_t>(
            std::clamp(std::floor((x - minX_) * cellsPerX_), 0.0, columns_ - 1.0));
    };
    auto row = [&](double y) {
        return static_cast<std::int32_t>(std::clamp(std::floor((y - minY_) * cellsPerY_), 0.0, rows_ - 1.0));
    };
    const std::size_t cellCount = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    std::vector<std::int64_t> counts(cellCount + 1, 0);
    // Entries are visited from the highest slot down, so every cell lists the highest slot first.
    const auto n = static_cast<std::int32_t>(boxes_.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (std::int32_t entry = n - 1; entry >= 0; --entry) {
            const ElementBox& b = boxes_[entry];
            const std::int32_t c0 = column(b.minX), c1 = column(b.maxX), r0 = row(b.minY), r1 = row(b.maxY);
            for (std::int32_t r = r0; r <= r1; ++r) {
                for (std::int32_t c = c0; c <= c1; ++c) {
                    const std::size_t cell = static_cast<std::size_t>(r) * columns_ + c;
                    if (pass == 0)
                        ++counts[cell + 1];
                    else
                        cellEntries_[counts[cell]++] = entry;
                }
            }
        }
        if (pass == 0) {
            for (std::size_t i = 1; i <= cellCount; ++i) counts[i] += counts[i - 1];
            cellStart_ = counts;
            cellEntries_.assign(static_cast<std::size_t>(counts[cellCount]), 0);
        }
    }
}

std::int64_t ElementIndex::CellOf(float x, float y) const {
    if (columns_ == 0) return -1;
    const double fx = std::floor((x - minX_) * cellsPerX_), fy = std::floor((y - minY_) * cellsPerY_);
    // The grid's far edges belong to its last cells, as the boxes that end there were placed.
    if (!(fx >= 0 && fy >= 0) || fx > columns_ || fy > rows_) return -1;
    const auto c = std::min(static_cast<std::int32_t>(fx), columns_ - 1);
    const auto r = std::min(static_cast<std::int32_t>(fy), rows_ - 1);
    return static_cast<std::int64_t>(r) * columns_ + c;
}

bool ElementIndex::BoxHolds(std::int32_t entry, float x, float y) const {
    const ElementBox& b = boxes_[entry];
    return x >= b.minX && x <= b.maxX && y >= b.minY && y <= b.maxY;
}

}  // namespace vh::fe
