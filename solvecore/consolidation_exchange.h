#pragma once
// The exchange of a consolidation run between the stress solver (the master, which owns the coupled
// system of displacements and pore pressures) and the seepage solver (its partner, which adds the flow
// terms, supplies the pore-pressure codes and keeps the heads), written once for both: the requests each
// side hands the turn over with, the value words, and the regions of the coupled run's shared block. The
// coupled matrix is the master's sparse system shared through solvecore/shared_matrix.h. The partner takes
// the block only when every region is the size the counts in the key need, copies the node equations out
// once and checks every one of them against those counts before it uses a single index.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fe/equation_numbering.h"
#include "linalg/sparse_unsymmetric_system.h"
#include "platform/ipc/shared_block.h"

namespace vh::solvecore {

// The turns of a run: the master hands over with the first of each pair and waits for the second.
constexpr std::int32_t kTurnIterationLimit = 881, kAnswerIterationLimit = 880;    // once
constexpr std::int32_t kTurnInitialPressure = 813, kAnswerInitialPressure = 812;  // once
constexpr std::int32_t kTurnStepStart = 806, kAnswerStepStart = 807;              // every pass of a step
constexpr std::int32_t kTurnEquationCodes = 810, kAnswerEquationCodes = 811;      // every pass
constexpr std::int32_t kTurnAssemble = 830, kAnswerAssemble = 831;                // every iteration
constexpr std::int32_t kTurnHeads = 835, kAnswerHeads = 836;                      // every iteration
constexpr std::int32_t kTurnConverged = 829, kAnswerConverged = 828;              // every iteration
constexpr std::int32_t kTurnDecision = 808, kAnswerDecision = 809;                // every iteration
constexpr std::int32_t kTurnStepEnd = 885, kAnswerStepEnd = 886;                  // every pass

// The answer a turn must bring back; 0 for a request that is not a turn of the run.
std::int32_t ConsolidationAnswerOf(std::int32_t request);

// The key: each side writes only its own value, the master the two counts once at creation.
struct ConsolidationKey {
    std::int32_t masterValue;
    std::int32_t partnerValue;
    std::int32_t equationCount;
    std::int32_t nodeCount;
};

constexpr const char* kConsolidationKeyRegion = "cons-key";
constexpr const char* kConsolidationRightHandSide = "cons-gav";  // float per equation
constexpr const char* kConsolidationInitialHeads = "cons-hld";   // float per node: total heads
constexpr const char* kConsolidationPressureHeads = "cons-hxc";  // float per node: pore-pressure heads
constexpr const char* kConsolidationCodes = "cons-kde";          // int32 per equation: 0, 1 or 9
constexpr const char* kConsolidationNodeEquations = "cons-ndf";  // NodeDofRecord per node

struct ConsolidationExchangeView {
    ConsolidationKey* key = nullptr;
    float* rightHandSide = nullptr;
    float* initialHeads = nullptr;
    float* pressureHeads = nullptr;
    std::int32_t* codes = nullptr;
    vh::fe::NodeDofRecord* nodeEquations = nullptr;
    std::size_t equationCount = 0;
    std::size_t nodeCount = 0;
};

// The master's regions for a system of that many equations over that many nodes, the shared matrix's
// among them.
std::vector<vh::SharedRegionSpec> ConsolidationRegions(const vh::linalg::SparseUnsymmetricSystem& system,
                                                       std::size_t nodes);

// The master's view of the block it made: writes the counts and the node equations and publishes the
// system's layout. False when a region is missing or of another size.
bool LayOutConsolidationExchange(vh::SharedBlock& block, const vh::linalg::SparseUnsymmetricSystem& system,
                                 const std::vector<vh::fe::NodeDofRecord>& nodeEquations,
                                 ConsolidationExchangeView& view);

// One node's equations as the partner uses them, checked.
struct PartnerNodeEquations {
    std::int32_t x = -1;             // the node's x displacement: its code says whether the node is active
    std::int32_t porePressure = -1;  // -1 for none
};

// The partner's view: true only when the key's node count is the partner's own, every region is exactly
// the size the key's counts need, and every node's x and pore-pressure equation lies within the
// equations (or is -1); the equations are copied into `nodes`, so that what the master writes later
// cannot move them. False with the reason in `why`.
bool OpenConsolidationExchange(const vh::SharedBlock& block, std::size_t nodes,
                               ConsolidationExchangeView& view,
                               std::vector<PartnerNodeEquations>& nodeEquations, std::string* why);

}  // namespace vh::solvecore
