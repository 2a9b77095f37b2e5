/*
 * Checks, through tables of cases, which commands the solver offers in a given state and where its
 * window goes beside a master's. The first two tests feed load, run and analysis-type values to
 * ComputeSolverMenuState and ComputePanelButtons and compare the returned flags. The last two give
 * a master's box and the solver's size to the placement functions and compare coordinates,
 * including the place the master must move to. No window is opened, and the cases share no state.
 */
#include "seepage/solve/shell/command_states.h"

#include <gtest/gtest.h>

#include "seepage/solve/shell/window_placement.h"

using namespace vh::seepage;

namespace {

// Leaving is refused while a run is on, and also for type 3 when idle. With nothing loaded it
// stays allowed.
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
        // An empty solver may be left, yet it has no problem to replace, so this flag also needs a
        // loaded one.
        EXPECT_EQ(s.newProblem, c.leave && c.loaded);
        EXPECT_EQ(s.openInitialConditions, c.openInitial);
        EXPECT_EQ(s.startTime, c.startTime);
    }
}

// Pressing halt disables only the halt button; stop stays available. A type 4 run offers none of
// start, stop and halt. The graph button needs a run or a convergence file, and goes off once the
// graph is open.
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

// On a screen 1280 wide with a solver 300 wide, a master at 150..1000 leaves 280 on its right, too
// little. The solver then takes 980..1280 and the master, 850 wide, moves to 130.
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
        // Rows that leave the master in place carry only a filler 0 for masterLeft, so it is
        // compared just when a move is expected.
        if (c.moved) {
            EXPECT_EQ(p.masterLeft, c.masterLeft);
        }
        EXPECT_EQ(p.solverLeft, c.solverLeft);
        EXPECT_EQ(p.solverTop, 50);
    }
}

// Started by a master, the solver's window opens beside the master's and the master makes room when it
// must: at 1024x768 as on a larger screen, neither window covers the other and both lie on the screen.
TEST(WindowBesideMaster, NeitherWindowCoversTheOtherOnTheScreen) {
    const vh::Rect small{0, 0, 1024, 768}, large{0, 0, 1280, 1024};
    struct Case {
        const char* name;
        vh::Rect desktop, master;
        vh::Size own;
        vh::Rect expected;
        bool moved;
    } cases[] = {
        {"room on the right", large, {80, 80, 620, 560}, {480, 400}, {620, 80, 1100, 480}, false},
        {"the master moves left at 1024x768",
         small,
         {80, 80, 620, 560},
         {480, 400},
         {544, 80, 1024, 480},
         true},
        {"room on the left", small, {500, 100, 900, 500}, {400, 300}, {100, 100, 500, 400}, false},
        {"lowered onto the screen", small, {80, 500, 400, 700}, {400, 400}, {400, 368, 800, 768}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // WindowBesideMaster reports the master's new place through this object, so it is built
        // afresh for each case.
        vh::solvecore::PartnerWindow master{
            1, c.master.left, c.master.top, c.master.right, c.master.bottom, 0, 0, 0};
        const vh::Rect own = WindowBesideMaster(master, c.own, c.desktop);
        EXPECT_EQ(own, c.expected);
        EXPECT_EQ(master.moveMaster, c.moved ? 1 : 0);
        // The master's final box: its old one, or the new corner with the old width and height,
        // since a move must not resize it.
        vh::Rect m = c.master;
        if (master.moveMaster) {
            m = {master.masterLeft, master.masterTop, master.masterLeft + c.master.Width(),
                 master.masterTop + c.master.Height()};
        }
        // Strict comparisons let the windows share an edge: a master ending at 620 and a solver
        // starting at 620 do not overlap.
        const bool overlap =
            own.left < m.right && m.left < own.right && own.top < m.bottom && m.top < own.bottom;
        EXPECT_FALSE(overlap);
        for (const vh::Rect& r : {own, m}) {
            EXPECT_GE(r.left, c.desktop.left);
            EXPECT_LE(r.right, c.desktop.right);
            EXPECT_GE(r.top, c.desktop.top);
            EXPECT_LE(r.bottom, c.desktop.bottom);
        }
    }
}

}  // namespace
