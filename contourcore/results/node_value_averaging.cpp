/*
 * Carries integration-point values to the nodes by extrapolating within each element and averaging
 * over the elements that share a node. Start sizes the sums and counts, AddElement is then called
 * for each element, and Mean divides at the end. Node numbers have to be checked beforehand,
 * because the extrapolation of elements with fewer than four points indexes the node table with
 * them directly.
 */
#include "contourcore/results/node_value_averaging.h"

#include <cmath>
#include <new>

#include "fe/extrapolation.h"

namespace vh::contourcore {

float LogOrMarker(float value) {
    return value > 0 ? std::log10(value) : kLogMarker;
}

void ReplaceLogMarkers(float* values, int count) {
    double sum = 0;
    int taken = 0;
    for (int i = 0; i < count; ++i) {
        // The exact comparison finds the markers because LogOrMarker returns the constant itself.
        if (values[i] != kLogMarker) sum += values[i], ++taken;
    }
    // With nothing but markers there is no mean to take and they stay. Otherwise -30, 2, 4 becomes
    // 3, 2, 4.
    if (taken == 0 || taken == count) return;
    const float mean = static_cast<float>(sum / taken);
    for (int i = 0; i < count; ++i) {
        if (values[i] == kLogMarker) values[i] = mean;
    }
}

bool ElementNodesInTable(const ResultElement& element, std::size_t nodeCount) {
    for (const std::int32_t n : element.nodes) {
        // 0 passes as an empty slot, and a number equal to nodeCount names the last node.
        if (n < 0 || static_cast<std::size_t>(n) > nodeCount) return false;
    }
    return true;
}

void ExtrapolateElementPoints(const ResultElement& element, const std::vector<ResultNode>& nodes,
                              const float* pointValues, int pointCount, float nodal[8]) {
    if (pointCount >= 4) {
        vh::fe::ExtrapolateGaussValuesToNodes(element.nodes, pointCount, pointValues, nodal);
        return;
    }
    // Only the low-order case needs positions; empty slots keep 0, 0.
    float x[8] = {}, y[8] = {};
    for (int k = 0; k < 8; ++k) {
        const std::int32_t n = element.nodes[k];
        if (n > 0) x[k] = nodes[n - 1].x, y[k] = nodes[n - 1].y;
    }
    vh::fe::ExtrapolateLowOrderGaussValues(element.nodes, pointCount, pointValues, x, y, nodal);
}

bool NodeValueAverager::Start(std::size_t nodeSlots, int quantities) {
    quantities_ = quantities;
    try {
        // The quantities of one node lie together: with 3 quantities, quantity 1 of node number 5
        // is at 4 * 3 + 1 = 13.
        sums_.assign(nodeSlots * static_cast<std::size_t>(quantities), 0.0f);
        counts_.assign(nodeSlots, 0);
    } catch (const std::bad_alloc&) {
        sums_.clear();
        counts_.clear();
        return false;
    }
    return true;
}

void NodeValueAverager::AddElement(const ResultElement& element, const std::vector<ResultNode>& nodes,
                                   const ElementPointValues& points) {
    // Room for eight quantities, so Start must not have been given more.
    float nodal[kMaxPointQuantities][8] = {};
    for (int q = 0; q < quantities_; ++q) {
        ExtrapolateElementPoints(element, nodes, points.values[q], points.pointCount, nodal[q]);
    }
    for (int k = 0; k < 8; ++k) {
        const std::int32_t n = element.nodes[k];
        if (n < 1 || static_cast<std::size_t>(n) > counts_.size()) continue;
        const std::size_t slot = static_cast<std::size_t>(n - 1);
        for (int q = 0; q < quantities_; ++q) sums_[slot * quantities_ + q] += nodal[q][k];
        // Counted once per element, not per quantity, so each element weighs the same: 2 from one
        // and 4 from another give 3.
        ++counts_[slot];
    }
}

bool NodeValueAverager::Mean(std::size_t slot, int q, float& mean) const {
    // The zero count is caught before the division, and the caller's mean is then left as it was.
    if (slot >= counts_.size() || counts_[slot] == 0) return false;
    mean = sums_[slot * quantities_ + q] / counts_[slot];
    return true;
}

}  // namespace vh::contourcore
