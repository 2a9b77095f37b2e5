#include "stress/define/problem/stress_edge_list.h"

#include <algorithm>
#include <new>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "framework/edgelist/edge_search.h"
#include "framework/edgelist/edge_sort.h"
#include "stress/define/problem/stress_fields.h"

using vh::definecore::EdgeRecord;
using vh::definecore::ElementRecord;
using vh::definecore::NodeRecord;
using vh::definecore::ProblemState;

namespace vh::stress {

namespace {

// The condition type of an earlier file's node that was a pressure on the sides it lies on.
constexpr std::uint8_t kOldNodePressure = 3;

float Mean(float a, float b) {
    return static_cast<float>((static_cast<double>(a) + b) / 2.0);
}

// Notes the element on a side already listed; true when the side had two elements before.
bool AddElementToSide(EdgeRecord& edge, int element) {
    if (edge.element1 == element || edge.element2 == element) return false;
    const bool third = edge.element2 != 0;
    const int smaller = std::min(edge.element1, element);
    const int larger = std::max(edge.element1, element);
    edge.element1 = smaller;
    edge.element2 = smaller == larger ? 0 : larger;
    return third;
}

}  // namespace

void MergeOldNodePressureIntoEdge(EdgeRecord& edge, const NodeRecord& end1, const NodeRecord& end2,
                                  const NodeRecord* mid) {
    const StressNodeFields& a = Stress(end1);
    const StressNodeFields& b = Stress(end2);
    const StressNodeFields* m = mid != nullptr ? &Stress(*mid) : nullptr;
    StressEdgeFields& f = Stress(edge);
    const bool inX = a.xType == kOldNodePressure && b.xType == kOldNodePressure;
    const bool inY = a.yType == kOldNodePressure && b.yType == kOldNodePressure;
    if (!inX && !inY) return;
    f.pressureType = kXYStress;
    f.action1 = f.action2 = 0.0f;
    f.function1 = f.function2 = 0;
    if (inX) {
        const bool fromMid = m != nullptr && m->xType == kOldNodePressure;
        f.action1 = fromMid ? m->xAction : Mean(a.xAction, b.xAction);
        f.function1 = fromMid ? m->xFunction : a.xFunction;
    }
    if (inY) {
        const bool fromMid = m != nullptr && m->yType == kOldNodePressure;
        f.action2 = fromMid ? m->yAction : Mean(a.yAction, b.yAction);
        f.function2 = fromMid ? m->yFunction : a.yFunction;
    }
}

int BuildStressEdgeList(ProblemState& problem, bool reset, bool convertNodePressures,
                        const ElementRecord* elements, int count) {
    std::vector<EdgeRecord>& edges = MeshOf(problem.tables).edges;
    auto& nodes = MeshOf(problem.tables).nodes;
    if (elements == nullptr) {
        elements = MeshOf(problem.tables).elements.Slots().data();
        count = MeshOf(problem.tables).elements.Count();
    }
    bool thirdElementMet = false;
    try {
        // The sides are gathered and put in order once: a search and insertion per side would move the
        // list's tail for every side of a large mesh.
        std::vector<EdgeRecord> built;
        if (!reset) built = edges;
        const std::size_t before = built.size();
        built.reserve(before + static_cast<std::size_t>(count) * 4);
        for (int i = 0; i < count; ++i) {
            const ElementRecord& e = elements[i];
            if (e.number == 0) continue;
            for (int k = 0; k < 4 && e.nodes[k] != 0; ++k) {
                const int from = e.nodes[k];
                const int to = k == 3 || e.nodes[k + 1] == 0 ? e.nodes[0] : e.nodes[k + 1];
                if (from == to) continue;
                EdgeRecord edge;
                edge.node1 = std::min(from, to);
                edge.node2 = std::max(from, to);
                edge.element1 = e.number;
                if (convertNodePressures) {
                    const NodeRecord* corner = nodes.Find(from);
                    const NodeRecord* other = nodes.Find(to);
                    if (corner != nullptr && other != nullptr)
                        MergeOldNodePressureIntoEdge(edge, *corner, *other, nodes.Find(e.nodes[k + 4]));
                }
                built.push_back(edge);
            }
        }
        // A side listed before keeps its place and data at the head of its run; a new one met twice is one
        // side of two elements, the first element's data standing.
        vh::framework::SortAndMergeEdges(built, [&](EdgeRecord& kept, const EdgeRecord& again) {
            thirdElementMet |= AddElementToSide(kept, again.element1);
            return true;
        });
        edges.swap(built);
    } catch (const std::bad_alloc&) {
        vh::framework::ReportCannotAccessMemory();
        return -1;
    }
    if (convertNodePressures) {
        for (NodeRecord& node : nodes.Slots()) {
            if (node.number == 0) continue;
            StressNodeFields& f = Stress(node);
            if (f.xType == kOldNodePressure) {
                f.xType = f.xFunction = 0;
                f.xAction = 0.0f;
            }
            if (f.yType == kOldNodePressure) {
                f.yType = f.yFunction = 0;
                f.yAction = 0.0f;
            }
        }
    }
    return thirdElementMet ? 1 : 0;
}

}  // namespace vh::stress
