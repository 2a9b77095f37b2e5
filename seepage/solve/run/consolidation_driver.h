#pragma once
// The seepage side of a consolidation run: the stress solver owns the coupled system and hands the turn
// over with each request of the exchange (solvecore/consolidation_exchange.h); this side answers every
// one — its iteration limit and initial heads, its pore-pressure codes each pass, its flow terms added
// into the shared matrix and right-hand side each iteration, its heads updated from the solution, its
// convergence, and after each pass the nodes its seepage-face review turned — and writes its result files
// when a step is done. It never hands the turn over of its own accord.
#include <chrono>
#include <vector>

#include "platform/ipc/shared_block.h"
#include "platform/ipc/turn_gate.h"
#include "seepage/solve/engine/seepage_job.h"
#include "solvecore/consolidation_exchange.h"
#include "solvecore/shared_matrix.h"

namespace vh::seepage {

constexpr int kMsgConsolidationSharing =
    1285;  // "Error occurred when sharing memory between Strova and Wendal."

// This side's end of the exchange, over the master's block.
struct SeepageConsolidationLink {
    vh::TurnGate* gate = nullptr;
    const vh::SharedBlock* block = nullptr;
    vh::solvecore::ConsolidationExchangeView view;
    std::vector<vh::solvecore::PartnerNodeEquations> nodes;  // checked once, kept
    vh::solvecore::SharedMatrixWriter matrix;
    // Per element, the step it is placed at (above 0) or removed at (below 0), 0 for always: the stress
    // data file's.
    std::vector<int> activationSteps;
    // How long the master may keep the turn before this side gives it up as lost.
    std::chrono::milliseconds silenceLimit{120000};
};

// Whether element e (0-based) takes part in step `step`: one placed at step a from step a on, one removed
// at step a up to step a - 1.
bool ConsolidationElementActive(const SeepageConsolidationLink& link, int e, int step);

// The consolidation run from the step after the current one to the last of the time table. 1 when every
// step is done; 0 when stopped, when the master was lost or asked out of turn, or after a message (1285
// for a block that does not fit this mesh or an index outside the master's system).
int RunSeepageConsolidation(const SeepageJob& job, SeepageConsolidationLink& link);

}  // namespace vh::seepage
