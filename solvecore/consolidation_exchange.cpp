/*
 * Lays out, fills and checks the shared block through which the two solvers of a coupled run
 * exchange their arrays. The master asks for the list of regions, has the block made from it, then
 * maps it and writes the counts and node equations. The partner opens the same block, starting
 * from the counts in the key. Both sides go through one mapping routine, so they apply the same
 * names and exact sizes, and a refused mapping leaves an empty view.
 */
#include "solvecore/consolidation_exchange.h"

#include <algorithm>
#include <limits>

#include "solvecore/shared_matrix.h"

namespace vh::solvecore {

namespace {

// The regions as arrays, when each is exactly the size the counts need.
bool MapRegions(const vh::SharedBlock& block, std::size_t equations, std::size_t nodes,
                ConsolidationExchangeView& view) {
    view = ConsolidationExchangeView();
    constexpr std::size_t kLargest = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
    // Bounds both counts before they are multiplied, so that no region size can overflow. With a
    // 4-byte float the limit is 2147483647 / 4 = 536870911 equations.
    if (equations > kLargest / sizeof(float) || nodes > kLargest / sizeof(vh::fe::NodeDofRecord))
        return false;
    // Each row ties a region's name and required size to the view pointer it fills, so one loop
    // can check and map them all. The names and sizes must stay in step with ConsolidationRegions.
    const struct {
        const char* name;
        std::size_t bytes;
        void** at;
    } regions[] = {
        {kConsolidationKeyRegion, sizeof(ConsolidationKey), reinterpret_cast<void**>(&view.key)},
        {kConsolidationRightHandSide, equations * sizeof(float),
         reinterpret_cast<void**>(&view.rightHandSide)},
        {kConsolidationInitialHeads, nodes * sizeof(float), reinterpret_cast<void**>(&view.initialHeads)},
        {kConsolidationPressureHeads, nodes * sizeof(float), reinterpret_cast<void**>(&view.pressureHeads)},
        {kConsolidationCodes, equations * sizeof(std::int32_t), reinterpret_cast<void**>(&view.codes)},
        {kConsolidationNodeEquations, nodes * sizeof(vh::fe::NodeDofRecord),
         reinterpret_cast<void**>(&view.nodeEquations)},
    };
    for (const auto& region : regions) {
        std::size_t bytes = 0;
        void* at = block.Region(region.name, 0, &bytes);
        // A region that is too large is refused like one that is too small. Pointers already set
        // by earlier rows are dropped with the view, so no caller sees it half mapped.
        if (!at || bytes != region.bytes) {
            view = ConsolidationExchangeView();
            return false;
        }
        *region.at = at;
    }
    view.equationCount = equations;
    view.nodeCount = nodes;
    return true;
}

}  // namespace

std::int32_t ConsolidationAnswerOf(std::int32_t request) {
    // The pairs follow no single arithmetic rule: 881 is answered by 880 but 806 by 807, hence a
    // table of cases.
    switch (request) {
        case kTurnIterationLimit:
            return kAnswerIterationLimit;
        case kTurnInitialPressure:
            return kAnswerInitialPressure;
        case kTurnStepStart:
            return kAnswerStepStart;
        case kTurnEquationCodes:
            return kAnswerEquationCodes;
        case kTurnAssemble:
            return kAnswerAssemble;
        case kTurnHeads:
            return kAnswerHeads;
        case kTurnConverged:
            return kAnswerConverged;
        case kTurnDecision:
            return kAnswerDecision;
        case kTurnStepEnd:
            return kAnswerStepEnd;
        default:
            return 0;
    }
}

std::vector<vh::SharedRegionSpec> ConsolidationRegions(const vh::linalg::SparseUnsymmetricSystem& system,
                                                       std::size_t nodes) {
    // A negative count is taken as 0 so that the conversion to an unsigned size cannot wrap to a
    // huge number.
    const std::size_t equations = static_cast<std::size_t>(std::max(system.EquationCount(), 0));
    std::vector<vh::SharedRegionSpec> regions = {
        {kConsolidationKeyRegion, sizeof(ConsolidationKey)},
        {kConsolidationRightHandSide, equations * sizeof(float)},
        {kConsolidationInitialHeads, nodes * sizeof(float)},
        {kConsolidationPressureHeads, nodes * sizeof(float)},
        {kConsolidationCodes, equations * sizeof(std::int32_t)},
        {kConsolidationNodeEquations, nodes * sizeof(vh::fe::NodeDofRecord)},
    };
    for (vh::SharedRegionSpec& matrix : SharedMatrixRegions(system)) regions.push_back(std::move(matrix));
    return regions;
}

bool LayOutConsolidationExchange(vh::SharedBlock& block, const vh::linalg::SparseUnsymmetricSystem& system,
                                 const std::vector<vh::fe::NodeDofRecord>& nodeEquations,
                                 ConsolidationExchangeView& view) {
    const std::size_t equations = static_cast<std::size_t>(std::max(system.EquationCount(), 0));
    // Mapping comes first because the writes below go through the view's pointers; the counts are
    // written only once the matrix is published too.
    if (!MapRegions(block, equations, nodeEquations.size(), view) || !PublishSharedMatrix(block, system))
        return false;
    // The narrowing cannot lose digits, as MapRegions has already held both counts below the int32
    // maximum.
    view.key->equationCount = static_cast<std::int32_t>(equations);
    view.key->nodeCount = static_cast<std::int32_t>(nodeEquations.size());
    std::copy(nodeEquations.begin(), nodeEquations.end(), view.nodeEquations);
    return true;
}

bool OpenConsolidationExchange(const vh::SharedBlock& block, std::size_t nodes,
                               ConsolidationExchangeView& view,
                               std::vector<PartnerNodeEquations>& nodeEquations, std::string* why) {
    const auto refuse = [&](const char* reason) {
        view = ConsolidationExchangeView();
        nodeEquations.clear();
        if (why) *why = reason;
        return false;
    };
    const auto* key = static_cast<const ConsolidationKey*>(block.Region(kConsolidationKeyRegion));
    if (!key) return refuse("the block holds no consolidation key");
    // The key lies in shared memory, so the counts are copied once; the checks and the mapping
    // then work on the same values even if the block changes.
    const ConsolidationKey counts = *key;
    // The sign is tested before the cast, which would turn -1 into a very large unsigned number.
    if (counts.nodeCount < 0 || static_cast<std::size_t>(counts.nodeCount) != nodes)
        return refuse("the master's mesh has another number of nodes");
    if (counts.equationCount < 0) return refuse("the equation count is negative");
    if (!MapRegions(block, static_cast<std::size_t>(counts.equationCount), nodes, view))
        return refuse("a region is missing or not the size the counts need");
    nodeEquations.assign(nodes, {});
    const std::int32_t n = counts.equationCount;
    for (std::size_t i = 0; i < nodes; ++i) {
        // The record is copied out before the test, so the values checked are the ones stored.
        const vh::fe::NodeDofRecord record = view.nodeEquations[i];
        const std::int32_t x = record.equation[vh::fe::kFieldX];
        const std::int32_t p = record.equation[vh::fe::kFieldPorePressure];
        // Valid equations run from 0 to n - 1, with -1 for none: for n = 10, 9 passes and 10 is
        // refused. One bad node refuses the whole block and empties the list.
        if (x < -1 || x >= n || p < -1 || p >= n) return refuse("a node's equation lies outside the system");
        nodeEquations[i] = {x, p};
    }
    return true;
}

}  // namespace vh::solvecore
