/*
 * Drives the analysis control, convergence and plan view dialogs with small scripts and checks
 * what they leave in the global problem state. A test sets the globals, Run plays the script
 * through the dialog procedure, and the test then compares the result, the logged messages and the
 * globals. In a script, click 1 is OK and click 2 is Cancel; set types into a field and answer
 * replies to a message box. Where the state of controls matters, a callback reads them as the
 * closing command arrives, while the dialog still exists. A refused entry leaves the dialog open,
 * so those scripts end with click 2 and expect 0.
 */
#include <cmath>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "dialog_session.h"
#include "seepage/define/analysis_control_dialog.h"
#include "seepage/define/convergence_dialog.h"
#include "seepage/define/plan_view_dialog.h"
#include "seepage/files/boundary_kinds.h"

using namespace vh::seepage;
using namespace vh::definecore;

namespace {

// The first line break is a backslash and an n in the text itself, not a newline. Only the final
// one is a real newline, which ends each message in the log.
constexpr const char* kPlanQuestion =
    "Warning: Switching to or from Plan View\\nwill remove all q boundaries.\n";

class AnalysisControl : public SeepageDialogSession {
  protected:
    // A side with a unit flux and, optionally, a node of kind q.
    void AddQBoundaries(bool onEdge, bool onNode) {
        // The value 2 is set whether or not the node is of kind q, so a test can see that removal
        // clears q nodes only and leaves the value of other nodes alone.
        ScalarFields(AddTestNode(0, 0, onNode ? kBoundaryUnitFlux : 0)).boundaryValue = 2;
        AddTestNode(1, 0);
        EdgeRecord edge;
        edge.node1 = 1;
        edge.node2 = 2;
        edge.element1 = 1;
        ScalarFields(edge).value = 3;
        ScalarFields(edge).boundaryFunction = 1;
        // Value and function stay filled in even when the side has no boundary; this flag alone
        // decides whether it counts as one.
        ScalarFields(edge).hasBoundary = onEdge ? 1 : 0;
        g_edges.push_back(edge);
    }
    int RunDialog(const std::string& script) {
        return Run(IDD_ANALYSIS_CONTROL, AnalysisControlDlgProc, script);
    }
};

TEST_F(AnalysisControl, OpensWithTheSettingsAndStoresTheCheckedOnes) {
    g_analysisKind = kAnalysisTransient;
    g_referenceConcentration = 2.5f;
    std::string shown;
    Run(IDD_ANALYSIS_CONTROL, AnalysisControlDlgProc, "click 2\n",
        [&](vh::Dialog& d, unsigned m, vh::WPARAM w) {
            // The last two digits are the check marks of the transient and 2-D buttons, so "11"
            // means that both match the settings.
            if (m == WM_COMMAND && vh::LOWORD(w) == IDCANCEL)
                shown = vh::GetDlgItemText(&d, IDC_REFERENCE_CONC) + " " +
                        vh::GetDlgItemText(&d, IDC_RELATIVE_DENSITY) + " " +
                        std::to_string(vh::IsDlgButtonChecked(&d, kAnalysisTransient)) +
                        std::to_string(vh::IsDlgButtonChecked(&d, kViewTwoDimensional));
        });
    EXPECT_EQ(shown, "2.50000 1.00000 11");

    // The density-dependent kind is clicked first because its two fields are enabled only under
    // that kind. Axisymmetric can be combined with it, plan view cannot.
    EXPECT_EQ(RunDialog("click 368\nset 1078 3\nset 1079 1.2\nclick 364\nclick 1\n"), IDOK);
    EXPECT_EQ(g_analysisKind, kAnalysisDensityDependent);
    EXPECT_EQ(g_analysisView, kViewAxisymmetric);
    EXPECT_FLOAT_EQ(g_referenceConcentration, 3);
    EXPECT_FLOAT_EQ(g_relativeDensity, 1.2f);
    EXPECT_EQ(g_modified, 1);
}

TEST_F(AnalysisControl, PlanViewAndTheCoupledKindsExcludeEachOther) {
    struct Case {
        const char* name;
        const char* clicks;
        // Whether each control is enabled at the end: the two coupled kinds, the density fields,
        // and the plan view button.
        bool density, consolidation, densityFields, plan;
    } cases[] = {
        {"steady state, 2-D", "", true, true, false, true},
        {"plan view", "click 365\n", false, false, false, true},
        {"density-dependent", "click 368\n", true, true, true, false},
        {"consolidation", "click 362\n", true, true, false, false},
        {"back to steady state", "click 362\nclick 360\n", true, true, false, true},
    };
    // The exclusion works both ways: plan view disables both coupled kinds, and either coupled
    // kind disables plan view. The last case shows that leaving a coupled kind gives plan view
    // back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen[4] = {};
        Run(IDD_ANALYSIS_CONTROL, AnalysisControlDlgProc, std::string(c.clicks) + "click 2\n",
            [&](vh::Dialog& d, unsigned m, vh::WPARAM w) {
                if (m != WM_COMMAND || vh::LOWORD(w) != IDCANCEL) return;
                seen[0] = vh::GetDlgItem(&d, kAnalysisDensityDependent)->IsEnabled();
                seen[1] = vh::GetDlgItem(&d, kAnalysisConsolidation)->IsEnabled();
                // The field and the label must both be enabled for this to be true.
                seen[2] = vh::GetDlgItem(&d, IDC_RELATIVE_DENSITY)->IsEnabled() &&
                          vh::GetDlgItem(&d, IDC_REFERENCE_CONC_LABEL)->IsEnabled();
                seen[3] = vh::GetDlgItem(&d, kViewPlan)->IsEnabled();
            });
        EXPECT_EQ(seen[0], c.density);
        EXPECT_EQ(seen[1], c.consolidation);
        EXPECT_EQ(seen[2], c.densityFields);
        EXPECT_EQ(seen[3], c.plan);
    }
}

// Cancel of the question keeps the dialog open with nothing stored, not even the density typed before.
TEST_F(AnalysisControl, CancellingThePlanViewQuestionStoresNothing) {
    AddQBoundaries(true, false);
    // Steady state is clicked again before plan view, since the density-dependent kind disables
    // that button. The final click 2 needs a dialog that is still open after the cancelled
    // question.
    EXPECT_EQ(RunDialog("click 368\nset 1078 7\nclick 360\nclick 365\nclick 1\nanswer cancel\nclick 2\n"), 0);
    EXPECT_EQ(Messages(), kPlanQuestion);
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(g_analysisView, kViewTwoDimensional);
    EXPECT_FLOAT_EQ(g_referenceConcentration, 1);
    EXPECT_EQ(ScalarFields(g_edges[0]).hasBoundary, 1);
    EXPECT_EQ(g_modified, 0);
}

TEST_F(AnalysisControl, SwitchingToOrFromPlanViewRemovesQBoundariesOnlyOnOk) {
    // The question is expected only when the view changes to or from plan and at least one side or
    // node has a q boundary. One of either is enough, and changing between 2-D and axisymmetric
    // never asks.
    struct Case {
        const char* name;
        int viewBefore;
        const char* clicks;
        bool onEdge, onNode, asked;
        int viewAfter;
    } cases[] = {
        {"q on a side only, to plan", kViewTwoDimensional, "click 365\n", true, false, true, kViewPlan},
        {"q on a node only, from plan", kViewPlan, "click 363\n", false, true, true, kViewTwoDimensional},
        {"no q boundaries", kViewTwoDimensional, "click 365\n", false, false, false, kViewPlan},
        {"between 2-D and axisymmetric", kViewTwoDimensional, "click 364\n", true, true, false,
         kViewAxisymmetric},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the nodes and sides of the case before, so that slot 1 and side 0 below are the
        // ones this case adds.
        g_problem = ProblemState{};
        g_analysisView = c.viewBefore;
        AddQBoundaries(c.onEdge, c.onNode);
        EXPECT_EQ(RunDialog(std::string(c.clicks) + "click 1\nanswer ok\n"), IDOK);
        EXPECT_EQ(Messages(), c.asked ? kPlanQuestion : "");
        EXPECT_EQ(g_analysisView, c.viewAfter);
        const bool removed = c.asked;
        const EdgeRecord& e = g_edges[0];
        EXPECT_EQ(ScalarFields(e).hasBoundary != 0, c.onEdge && !removed);
        if (c.onEdge) {
            EXPECT_EQ(ScalarFields(e).value, removed ? 0 : 3);
            EXPECT_EQ(ScalarFields(e).boundaryFunction, removed ? 0 : 1);
        }
        const NodeRecord& n = g_nodes.Slot(1);
        EXPECT_EQ(ScalarFields(n).boundaryType, c.onNode && !removed ? kBoundaryUnitFlux : kBoundaryNone);
        // A q node that was removed has value 0, and one that was kept has 2. A node that was
        // never q keeps its 2 even when the q side beside it is removed, as in the first case.
        EXPECT_EQ(ScalarFields(n).boundaryValue, c.onNode && !removed ? 2 : (c.onNode ? 0 : 2));
    }
}

TEST_F(AnalysisControl, ADensityThatIsNotAboveZeroKeepsTheDialogOpen) {
    // The limit itself is refused: 0 is a valid number but not above zero.
    EXPECT_EQ(RunDialog("click 368\nset 1079 0\nclick 1\nclick 2\n"), 0);
    EXPECT_EQ(Messages(), "Error: Data value must be a valid floating point number > 0.\n");
    EXPECT_FLOAT_EQ(g_relativeDensity, 1);
}

class Convergence : public SeepageDialogSession {};

TEST_F(Convergence, FieldsAreCheckedInOrderAndStoredTogether) {
    struct Case {
        const char* name;
        const char* fields;
        // The fields are 370 iterations, 371 tolerance, 372 maximum change, 373 minimum change and
        // 374 rate. The last case sits on the limits that are allowed: equal changes, rate 2 and
        // tolerance 0.
        const char* message;  // nullptr: stored
    } cases[] = {
        {"no iterations", "set 370 0\n", "Data value must be an integer > 0."},
        {"negative tolerance", "set 371 -1\n", "Data value must be a valid floating point number >= 0."},
        {"zero minimum change", "set 373 0\n", "Data value must be a valid floating point number > 0."},
        {"maximum below minimum", "set 372 0.5\nset 373 0.6\n",
         "Maximum change must be greater than minimum change."},
        {"rate above 2", "set 374 2.01\n", "The rate of change must be between 1 and 2."},
        {"rate below 1", "set 374 0.99\n", "The rate of change must be between 1 and 2."},
        {"equal changes, rate 2, tolerance 0", "set 372 0.5\nset 373 0.5\nset 374 2\nset 371 0\nset 370 25\n",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the defaults, 10 iterations and rate 1.1, which the refused cases must still
        // find afterwards.
        g_convergence = ConvergenceSettings{};
        g_modified = 0;
        // Only a refused OK needs the extra Cancel; an accepted one has already closed the dialog.
        const int result = Run(IDD_CONVERGENCE, ConvergenceDlgProc,
                               std::string(c.fields) + "click 1\n" + (c.message ? "click 2\n" : ""));
        if (c.message) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(Messages(), std::string("Error: ") + c.message + "\n");
            EXPECT_EQ(g_convergence.maxIterations, 10);
            EXPECT_FLOAT_EQ(g_convergence.conductivityChangeRate, 1.1f);
            EXPECT_EQ(g_modified, 0);
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(g_convergence.maxIterations, 25);
            EXPECT_FLOAT_EQ(g_convergence.tolerancePercent, 0);
            EXPECT_FLOAT_EQ(g_convergence.maxConductivityChange, 0.5f);
            EXPECT_FLOAT_EQ(g_convergence.minConductivityChange, 0.5f);
            EXPECT_FLOAT_EQ(g_convergence.conductivityChangeRate, 2);
            EXPECT_EQ(g_modified, 1);
        }
    }
}

TEST_F(Convergence, ADensityDependentAnalysisHasNoIterationLimitOfItsOwn) {
    g_analysisKind = kAnalysisDensityDependent;
    std::string shown;
    // Starts as true so that the check below fails if the callback never runs; the empty text
    // alone would not show that.
    bool enabled = true;
    EXPECT_EQ(Run(IDD_CONVERGENCE, ConvergenceDlgProc, "set 371 5\nclick 1\n",
                  [&](vh::Dialog& d, unsigned m, vh::WPARAM w) {
                      if (m != WM_COMMAND || vh::LOWORD(w) != IDOK) return;
                      shown = vh::GetDlgItemText(&d, IDC_MAX_ITERATIONS);
                      enabled = vh::GetDlgItem(&d, IDC_MAX_ITERATIONS)->IsEnabled();
                  }),
              IDOK);
    EXPECT_EQ(shown, "");
    EXPECT_FALSE(enabled);
    // The blank field is neither checked nor stored. Under another kind it would have to be an
    // integer above 0; here OK succeeds and the old 10 stays.
    EXPECT_EQ(g_convergence.maxIterations, 10);
    EXPECT_FLOAT_EQ(g_convergence.tolerancePercent, 5);
}

TEST_F(Convergence, OpensWithTheSettings) {
    std::string shown;
    Run(IDD_CONVERGENCE, ConvergenceDlgProc, "click 2\n", [&](vh::Dialog& d, unsigned m, vh::WPARAM w) {
        if (m == WM_COMMAND && vh::LOWORD(w) == IDCANCEL)
            for (int id : {370, 371, 372, 374, 373}) shown += "[" + vh::GetDlgItemText(&d, id) + "]";
    });
    EXPECT_EQ(shown, "[10   ][1][1][1.1][0.0001]");
}

class PlanView : public SeepageDialogSession {
  protected:
    void SetUp() override {
        // The base class goes first, so that the mesh and tolerances set below are not lost to its
        // own preparation.
        SeepageDialogSession::SetUp();
        vh::framework::g_pickTolerance[0] = 0.01f;
        vh::framework::g_pickTolerance[1] = 0.02f;
        // The dialog keeps typed points for its next opening, so they are cleared here to keep one
        // test from feeding the next.
        for (PlanViewPoint& p : g_planViewPoints) p = PlanViewPoint{};
        // One element, 4 wide and 3 high, with its corners in order around it and its centroid at
        // (2, 1.5).
        AddTestNode(0, 0);
        AddTestNode(4, 0);
        AddTestNode(4, 3);
        AddTestNode(0, 3);
        ElementRecord element;
        element.number = 1;
        element.nodes[0] = 1;
        element.nodes[1] = 2;
        element.nodes[2] = 3;
        element.nodes[3] = 4;
        element.thickness = 1;
        g_elements.Slots().push_back(element);
    }
    // x, y, z and thickness of the three points.
    static std::string Points(const double (&v)[12]) {
        std::string script;
        // Each point takes four ids in a row: 500 to 503 for the first, 504 to 507 for the second,
        // 508 to 511 for the third. Id 505 is thus the y of the second point.
        for (int i = 0; i < 12; ++i)
            script += "set " + std::to_string(500 + i) + " " + vh::Format("%g", v[i]) + "\n";
        return script;
    }
};

TEST_F(PlanView, ThePlanesGiveElevationsAndThicknesses) {
    // The elevation rises from 10 to 20 over 10 units of x and does not change with y, so z = 10 +
    // x and the nodes at x = 4 get 14. The thickness goes from 1 to 3 over 10 units of y.
    const double points[12] = {0, 0, 10, 1, 10, 0, 20, 1, 0, 10, 10, 3};
    EXPECT_EQ(Run(IDD_GENERATE_PLAN_VIEW, PlanViewDlgProc, Points(points) + "click 400\nanswer ok\n"), IDOK);
    for (const NodeRecord& n : g_nodes.Slots()) EXPECT_FLOAT_EQ(n.z, 10 + n.x) << n.number;
    // thickness 1 + 0.2 y at the centroid (2, 1.5)
    EXPECT_FLOAT_EQ(g_elements.Slot(1).thickness, 1.3f);
    EXPECT_EQ(g_modified, 1);
    EXPECT_DOUBLE_EQ(g_planViewPoints[1].z, 20);
}

TEST_F(PlanView, PointsOnALineAreRefusedAndChangeNothing) {
    struct Case {
        const char* name;
        double points[12];
    } cases[] = {
        {"collinear", {0, 0, 1, 1, 5, 5, 2, 1, 10, 10, 3, 1}},
        {"test value below the smaller tolerance", {0, 0, 1, 1, 1, 0, 2, 1, 0, 0.005, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(IDD_GENERATE_PLAN_VIEW, PlanViewDlgProc, Points(c.points) + "click 400\nclick 2\n"), 0);
        EXPECT_EQ(Messages(), "Error: Values entered for points are invalid.\n");
        EXPECT_EQ(g_nodes.Slot(3).z, 0);
        EXPECT_EQ(g_modified, 0);
        // In the first case the typed x is 10, so a 0 here shows that refused points are not kept.
        EXPECT_DOUBLE_EQ(g_planViewPoints[2].x, 0);
    }
}

TEST_F(PlanView, CancellingTheWarningKeepsTheDialogAndTheMesh) {
    const double points[12] = {0, 0, 10, 1, 10, 0, 20, 1, 0, 10, 10, 3};
    // The points pass their check before the warning appears, so they are already stored when it
    // is cancelled, unlike refused points. Only the mesh waits for the OK.
    EXPECT_EQ(
        Run(IDD_GENERATE_PLAN_VIEW, PlanViewDlgProc, Points(points) + "click 400\nanswer cancel\nclick 2\n"),
        0);
    EXPECT_EQ(Messages(),
              "Generate Plan View -- WARNING:: Generated z coordinates and element thicknesses will replace "
              "previous values.\n");
    EXPECT_FALSE(StepFailed()) << Log();
    EXPECT_EQ(g_nodes.Slot(2).z, 0);
    EXPECT_EQ(g_modified, 0);
    // the points stay as typed for the next time
    EXPECT_DOUBLE_EQ(g_planViewPoints[1].z, 20);
}

TEST_F(PlanView, ANonNumberStopsAtItsField) {
    // The check of the fields comes before the check of the three points, so the bad y is the only
    // error reported. Coordinates have no lower limit, and the message names none.
    EXPECT_EQ(Run(IDD_GENERATE_PLAN_VIEW, PlanViewDlgProc, "set 505 abc\nclick 400\nclick 2\n"), 0);
    EXPECT_EQ(Messages(), "Error: Data value must be a valid floating point number.\n");
}

}  // namespace
