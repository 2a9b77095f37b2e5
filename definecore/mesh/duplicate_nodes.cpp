#include "definecore/mesh/duplicate_nodes.h"

#include <cmath>
#include <new>
#include <numeric>
#include <vector>

#include "definecore/mesh/mesh_renumbering.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"

namespace vh::definecore {

namespace {

bool IsUnitFluxKind(int kind) {
    return kind == 3 || kind == 5;
}

bool WithinTolerance(const NodeRecord& a, const NodeRecord& b) {
    return std::fabs(static_cast<double>(a.x) - b.x) <= vh::framework::g_pickTolerance[0] &&
           std::fabs(static_cast<double>(a.y) - b.y) <= vh::framework::g_pickTolerance[1];
}

}  // namespace

int DeleteDuplicateNodes(vh::Window* owner) {
    std::vector<NodeRecord>& slots = g_nodes.Slots();
    if (slots.size() < 2) return 1;
    std::vector<int> mapTo;
    try {
        mapTo.resize(slots.size() + 1);
    } catch (const std::bad_alloc&) {
        return vh::framework::ShowResourceMessage(owner ? owner : vh::framework::MessageOwner(),
                                                  kNotEnoughMemoryMessage);
    }
    std::iota(mapTo.begin(), mapTo.end(), 0);
    const bool planView = vh::framework::ActiveProductTraits().IsPlanView();
    bool merged = false, reconcile = false;
    std::size_t s = 0;
    while (s < slots.size()) {
        if (slots[s].number == 0) {
            ++s;
            continue;
        }
        NodeRecord& kept = slots[s];
        const bool keptIsUnitFlux = IsUnitFluxKind(kept.boundaryType) && !planView;
        std::size_t d = s + 1;
        for (; d < slots.size(); ++d) {
            NodeRecord& duplicate = slots[d];
            if (duplicate.number == 0) continue;
            if (!WithinTolerance(kept, duplicate)) break;
            if (!keptIsUnitFlux && duplicate.boundaryType != 0) {
                const std::int32_t number = kept.number;
                kept = duplicate;
                kept.number = number;
            }
            reconcile |= !keptIsUnitFlux;
            duplicate = NodeRecord{};
            mapTo[d + 1] = static_cast<int>(s) + 1;
            merged = true;
        }
        s = d;
    }
    if (!merged) return 1;
    RenumberNodeReferences(mapTo);
    if (reconcile) vh::framework::ActiveProductTraits().ReconcileQBoundaryNodes();
    return 1;
}

}  // namespace vh::definecore
