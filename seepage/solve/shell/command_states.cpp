/*
 * Derives the available menu commands and panel buttons from the arguments alone and keeps no
 * state, so a result is valid only until one of those flags changes. Analysis types 3 and 4 count
 * as coupled.
 */
#include "seepage/solve/shell/command_states.h"

#include "solvecore/halt_iteration.h"

namespace vh::seepage {

namespace {

bool IsCoupled(int analysisType) {
    return analysisType == 3 || analysisType == 4;
}

}  // namespace

SolverMenuState ComputeSolverMenuState(int loaded, int running, int analysisType) {
    const bool l = loaded != 0, r = running != 0, c = IsCoupled(analysisType), s = analysisType == 1;
    SolverMenuState state;
    state.newProblem = l && !r && !c;
    state.openDataFile = !r && !c;
    // Coupled types are not excluded here: with type 3 loaded and idle this is the only menu flag
    // set. Type 1 never gets it.
    state.openInitialConditions = l && !r && !s;
    state.exit = !r && !c;
    state.startTime = l && !r && !c && !s;
    state.systemClose = !r && !c;
    return state;
}

PanelButtonState ComputePanelButtons(int loaded, int running, int analysisType, int haltRequested,
                                     bool graphOpen, int convergenceFileExists) {
    const bool l = loaded != 0, r = running != 0, c = IsCoupled(analysisType), h = haltRequested != 0;
    PanelButtonState state;
    state.start = l && !r && !c;
    state.stop = l && r && !c;
    state.halt = vh::solvecore::HaltAvailable(l, r, h) && !c;
    // While nothing runs, an existing convergence file is enough to offer the graph.
    state.graph = l && !graphOpen && (r || convergenceFileExists != 0);
    return state;
}

}  // namespace vh::seepage
