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
    state.graph = l && !graphOpen && (r || convergenceFileExists != 0);
    return state;
}

int SolverHelpContextOfItem(int id) {
    switch (id) {
        case 100:
        case 121:
        case 22000:
            return 22101;
        case 102:
        case 110:
            return 21100;
        case 105:
            return 21102;
        case 106:
            return 21103;
        case 109:
        case 112:
        case 113:
        case 40001:
            return 21300;
        case 124:
            return 21201;
        case 125:
            return 22102;
        default:
            return 40000;
    }
}

int GetSolverDialogHelpContext(int dialogId) {
    switch (dialogId) {
        case 102:
            return 22102;
        case 104:
            return 21201;
        case 21101:
            return 21102;
        case 21102:
            return 21103;
        default:
            return 40000;
    }
}

}  // namespace vh::seepage
