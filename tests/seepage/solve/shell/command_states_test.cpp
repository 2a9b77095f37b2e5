#include "seepage/solve/shell/command_states.h"

#include <gtest/gtest.h>

#include "seepage/solve/shell/window_placement.h"

using namespace vh::seepage;

namespace {

TEST(SolverCommandStates, ARunningOrCoupledProblemCannotBeLeftOrReplaced) {
    struct Case {
        const char* name;
        int loaded, running, type;
        bool leave, openInitial, startTime;
    } cases[] = {
        {"idle transient", 1, 0, 2, true, true, true},   {"idle steady state", 1, 0, 1, true, false, false},
        {"running", 1, 1, 2, false, false, false},       {"consolidation", 1, 0, 3, false, true, false},
        {"nothing loaded", 0, 0, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SolverMenuState s = ComputeSolverMenuState(c.loaded, c.running, c.type);
        EXPECT_EQ(s.exit, c.leave);
        EXPECT_EQ(s.systemClose, c.leave);
        EXPECT_EQ(s.openDataFile, c.leave);
        EXPECT_EQ(s.newProblem, c.leave && c.loaded);
        EXPECT_EQ(s.openInitialConditions, c.openInitial);
        EXPECT_EQ(s.startTime, c.startTime);
    }
}

TEST(SolverCommandStates, PanelButtonsFollowTheRun) {
    struct Case {
        const char* name;
        int running, type, halt;
        bool graphOpen;
        int convergenceFile;
        bool start, stop, haltButton, graph;
    } cases[] = {
        {"idle without results", 0, 2, 0, false, 0, true, false, false, false},
        {"idle with a convergence file", 0, 2, 0, false, 1, true, false, false, true},
        {"running", 1, 2, 0, false, 0, false, true, true, true},
        {"halt pressed", 1, 2, 1, false, 0, false, true, false, true},
        {"graph already open", 1, 1, 0, true, 1, false, true, true, false},
        {"density run of a master", 1, 4, 0, false, 0, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelButtonState b =
            ComputePanelButtons(1, c.running, c.type, c.halt, c.graphOpen, c.convergenceFile);
        EXPECT_EQ(b.start, c.start);
        EXPECT_EQ(b.stop, c.stop);
        EXPECT_EQ(b.halt, c.haltButton);
        EXPECT_EQ(b.graph, c.graph);
    }
}

TEST(PlaceNextToMaster, GoesToTheRoomierSideAndMovesTheMasterWhenNeeded) {
    struct Case {
        const char* name;
        ScreenBox master;
        bool moved;
        int masterLeft, solverLeft;
    } cases[] = {
        {"room on the right", {100, 50, 500, 450}, false, 0, 500},
        {"room on the left", {700, 50, 1100, 450}, false, 0, 400},
        {"right side too narrow", {150, 50, 1000, 450}, true, 130, 980},
        {"left side too narrow", {200, 50, 1180, 450}, true, 300, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MasterPlacement p = PlaceNextToMaster(1280, c.master, 300);
        EXPECT_EQ(p.moveMaster, c.moved);
        if (c.moved) {
            EXPECT_EQ(p.masterLeft, c.masterLeft);
        }
        EXPECT_EQ(p.solverLeft, c.solverLeft);
        EXPECT_EQ(p.solverTop, 50);
    }
}

}  // namespace
