/*
 * Lays typed records over the regions of a shared block and keeps both solvers agreed on their
 * order. The master calls LayOutDensityExchange, which writes the size words and the record
 * numbers; the partner's OpenDensityExchange then compares them with its own mesh. Both go through
 * MapRegions, so a block of another size is refused before a record is touched. The layout must be
 * finished before the partner opens the block.
 */
#include "solvecore/density_exchange.h"

#include <limits>

namespace vh::solvecore {

namespace {

// A zero or negative count adds nothing, just as the loops over the points pass such an element
// by, so the total matches the records they number.
std::size_t PointTotal(const std::vector<int>& pointsPerElement) {
    std::size_t total = 0;
    for (int n : pointsPerElement) total += n > 0 ? static_cast<std::size_t>(n) : 0;
    return total;
}

// The regions as records, when each is exactly the size the counts need.
bool MapRegions(const vh::SharedBlock& block, std::size_t points, std::size_t nodes,
                DensityExchangeView& view) {
    view = DensityExchangeView();
    constexpr std::size_t kLargestWord = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // The byte sizes are stored in signed 32-bit words. At 20 bytes a point the limit is 107374182
    // points, which also keeps the products below from overflowing.
    if (points > kLargestWord / sizeof(DensityPointRecord) ||
        nodes > kLargestWord / sizeof(DensityNodeRecord))
        return false;
    std::size_t controlBytes = 0, pointBytes = 0, nodeBytes = 0;
    void* control = block.Region(kDensityControlRegion, sizeof(DensityControl), &controlBytes);
    void* pointRegion = block.Region(kDensityPointRegion, 0, &pointBytes);
    void* nodeRegion = block.Region(kDensityNodeRegion, 0, &nodeBytes);
    if (!control || !pointRegion || !nodeRegion || controlBytes != sizeof(DensityControl) ||
        pointBytes != points * sizeof(DensityPointRecord) || nodeBytes != nodes * sizeof(DensityNodeRecord))
        return false;
    view.control = static_cast<DensityControl*>(control);
    view.points = static_cast<DensityPointRecord*>(pointRegion);
    view.nodes = static_cast<DensityNodeRecord*>(nodeRegion);
    view.pointCount = points;
    view.nodeCount = nodes;
    return true;
}

}  // namespace

std::vector<vh::SharedRegionSpec> DensityRegions(std::size_t points, std::size_t nodes) {
    return {{kDensityControlRegion, sizeof(DensityControl)},
            {kDensityPointRegion, points * sizeof(DensityPointRecord)},
            {kDensityNodeRegion, nodes * sizeof(DensityNodeRecord)}};
}

bool LayOutDensityExchange(const vh::SharedBlock& block, const std::vector<int>& pointsPerElement,
                           std::size_t nodes, DensityExchangeView& view) {
    if (!MapRegions(block, PointTotal(pointsPerElement), nodes, view)) return false;
    view.Word(kWordPointBytes) = static_cast<std::int32_t>(view.pointCount * sizeof(DensityPointRecord));
    view.Word(kWordNodeBytes) = static_cast<std::int32_t>(view.nodeCount * sizeof(DensityNodeRecord));
    // k runs on through the elements while g starts again in each: counts of 4, 0 and 3 make
    // records 0 to 3 element 1, points 1 to 4, and records 4 to 6 element 3, points 1 to 3.
    std::size_t k = 0;
    for (std::size_t e = 0; e < pointsPerElement.size(); ++e) {
        for (int g = 0; g < pointsPerElement[e]; ++g, ++k) {
            view.points[k].element = static_cast<std::int32_t>(e + 1);
            view.points[k].point = g + 1;
        }
    }
    for (std::size_t i = 0; i < nodes; ++i) view.nodes[i].node = static_cast<std::int32_t>(i + 1);
    return true;
}

bool DensityRecordsInOrder(const DensityExchangeView& view, const std::vector<int>& pointsPerElement) {
    // Comparing the totals first keeps the walk below inside the mapped records.
    if (!view.control || PointTotal(pointsPerElement) != view.pointCount) return false;
    std::size_t k = 0;
    for (std::size_t e = 0; e < pointsPerElement.size(); ++e) {
        for (int g = 0; g < pointsPerElement[e]; ++g, ++k) {
            const DensityPointRecord& r = view.points[k];
            if (r.element != static_cast<std::int32_t>(e + 1) || r.point != g + 1) return false;
        }
    }
    for (std::size_t i = 0; i < view.nodeCount; ++i) {
        if (view.nodes[i].node != static_cast<std::int32_t>(i + 1)) return false;
    }
    return true;
}

bool OpenDensityExchange(const vh::SharedBlock& block, const std::vector<int>& pointsPerElement,
                         std::size_t nodes, DensityExchangeView& view) {
    // Mapped into a local view, so the caller's view changes only when every check has passed.
    DensityExchangeView opened;
    if (!MapRegions(block, PointTotal(pointsPerElement), nodes, opened)) return false;
    if (static_cast<std::size_t>(opened.Word(kWordPointBytes)) !=
            opened.pointCount * sizeof(DensityPointRecord) ||
        static_cast<std::size_t>(opened.Word(kWordNodeBytes)) !=
            opened.nodeCount * sizeof(DensityNodeRecord) ||
        opened.Word(kWordPointBytes) < 0 || opened.Word(kWordNodeBytes) < 0 ||
        !DensityRecordsInOrder(opened, pointsPerElement))
        return false;
    view = opened;
    return true;
}

}  // namespace vh::solvecore
