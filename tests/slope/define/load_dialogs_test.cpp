// The KeyIn dialogs of the loads, pressure lines and the tension crack: what each refuses and where it
// leaves the focus, the values taken back from the rows, anchors renumbered in list order with their
// bonded length cut to the anchor, and the crack dialog closed up around the part its option uses.
#include <cmath>
#include <string>
#include <vector>

#include "slope/define/loaddialogs/anchor_loads_dialog.h"
#include "slope/define/loaddialogs/line_loads_dialog.h"
#include "slope/define/loaddialogs/pressure_lines_dialog.h"
#include "slope/define/loaddialogs/seismic_dialog.h"
#include "slope/define/loaddialogs/tension_crack_dialog.h"
#include "tests/slope/define/keyed_dialog_session.h"

using namespace vh::slope;

namespace {

// The trailing newline is part of the expected text: several refusals in one run are compared as
// one string, message after message.
constexpr const char* kNotRealZeroOrAbove = "Data value must be a valid floating point number >= 0.\n";

class LoadDialogs : public KeyedDialogSession {
  protected:
    // The scripts below name these points by number: 1 is (0,0), 2 is (3,4), 3 is (10,0) and 4 is
    // (20,5). Numbers such as 8 or 9 therefore stand for points that do not exist, and adding
    // points here would change what those cases test.
    void SetUp() override {
        KeyedDialogSession::SetUp();
        AddPoints({{0, 0}, {3, 4}, {10, 0}, {20, 5}});
    }
};

TEST_F(LoadDialogs, LineLoadsRefuseWhatTheSolverCannotTake) {
    struct Refusal {
        const char* point;
        const char* magnitude;
        const char* direction;
        const char* message;
        // The id of the field that must hold the focus after the refusal. A point that is no
        // positive integer and one that is not in the problem both lead back to 273.
        int focus;
    } refusals[] = {
        {"0", "5", "90", "Data value must be an integer > 0.\n", 273},
        {"2", "-5", "90", kNotRealZeroOrAbove, 360},
        {"2", "5", "360.01", "Angle must be between 0 to 360 degrees.\n", 410},
        {"2", "5", "-1", "Angle must be between 0 to 360 degrees.\n", 410},
        {"9", "5", "90", "Cannot find point.\n", 273},
    };
    // Each row spoils one value and keeps the other two acceptable, so the message and the focus
    // can come from one check alone.
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(std::string(r.point) + " " + r.magnitude + " " + r.direction);
        UseScript(std::string("set 273 ") + r.point + "\nset 360 " + r.magnitude + "\nset 410 " +
                  r.direction + "\nclick Copy\n");
        EXPECT_EQ(RunLineLoadsDialog(nullptr, problem), 0);
        EXPECT_EQ(Messages(), r.message);
        EXPECT_EQ(LastFocus(), r.focus);
    }
    // Checked once after the loop, so it covers all the refused copies together.
    EXPECT_FALSE(problem.modified);

    // 360 is a direction; the deviation field is off unless the problem is probabilistic.
    UseScript("set 273 2\nset 360 5\nset 410 360\nclick Copy\nset 5555 1\n");
    // The result is ignored because the script is meant to stop at its last step, setting 5555.
    // The empty message list then shows that the Copy before it accepted 360.
    RunLineLoadsDialog(nullptr, problem);
    EXPECT_TRUE(StepFailed());
    EXPECT_EQ(Messages(), "");

    problem.settings.probabilistic = 1;
    UseScript("set 273 2\nset 360 5\nset 5555 0.5\nset 410 360\nclick Copy\nclick OK\n");
    EXPECT_EQ(RunLineLoadsDialog(nullptr, problem), 1);
    // Slots are counted from 0 and points from 1, so point 2 is in slot 1.
    const SlopePointRecord& p = problem.points.Slots()[1];
    EXPECT_EQ(p.loadFlag, 1);
    EXPECT_FLOAT_EQ(p.loadDirection, 360);
    EXPECT_FLOAT_EQ(p.loadDeviation, 0.5f);

    // An empty list takes every load away.
    UseScript("select 240 0\nclick Delete\nclick OK\n");
    // The list holds the one load stored by the previous run, so deleting row 0 empties it, and OK
    // must then clear the flag in the points.
    EXPECT_EQ(RunLineLoadsDialog(nullptr, problem), 1);
    for (const SlopePointRecord& q : problem.points.Slots()) EXPECT_EQ(q.loadFlag, 0);
}

TEST_F(LoadDialogs, AnchorsAreRenumberedInListOrderAndCutToTheirLength) {
    // Nine slots with three in use leave gaps, so list position and anchor number differ: rows 1,
    // 2 and 3 are anchors 2, 5 and 9.
    problem.anchors.Slots().resize(9);
    for (int n : {2, 5, 9}) {
        AnchorRecord& a = problem.anchors.Slots()[static_cast<std::size_t>(n - 1)];
        a.number = n;
        // The magnitude repeats the old number, which lets the checks after renumbering tell which
        // anchor ended up in which slot.
        a.magnitude = static_cast<float>(n);
        a.outsidePoint = 2;
        a.insidePoint = 1;
        // Points 2 and 1 are 5 apart, so a bond of 1 fits and needs no cut.
        a.bondedLength = 1;
    }
    // Anchor 2 of the list (old anchor 5) becomes 3 to 4 with a bond longer than the anchor, pulling in.
    UseScript(
        "set 273 2\nset 360 -20\nset 365 3\nset 366 4\nset 367 50\nselect 368 0\nclick Copy\nclick OK\n");
    EXPECT_EQ(RunAnchorLoadsDialog(nullptr, problem, 1), 1);
    // An assertion that ends the test, since the lines below index three records.
    ASSERT_EQ(problem.anchors.Count(), 3);
    const std::vector<AnchorRecord>& a = problem.anchors.Slots();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(a[static_cast<std::size_t>(i)].number, i + 1);
    EXPECT_FLOAT_EQ(a[0].magnitude, 2);
    EXPECT_FLOAT_EQ(a[2].magnitude, 9);
    // A negative magnitude is accepted for an anchor, while the line loads dialog refuses one.
    EXPECT_FLOAT_EQ(a[1].magnitude, -20);
    EXPECT_EQ(a[1].outsidePoint, 3);
    EXPECT_EQ(a[1].variable, 0);
    EXPECT_EQ(a[0].variable, 1);
    // From (20,5) to (10,0): the bond is cut to the anchor's length.
    EXPECT_NEAR(a[1].bondedLength, std::hypot(10.0, 5.0), 1e-4);
    // The requested bond of 50 is cut to about 11.18, the whole anchor. Measured back from the
    // inside point 4, it then ends at the outside point 3, whose x is 10.
    EXPECT_FLOAT_EQ(a[1].bondEndX, 10);

    // Three copies in one run, each mending the field refused before and spoiling the next:
    // outside point 9, inside point 8, then a bonded length of -1. The messages must come in that
    // order.
    UseScript(
        "set 273 1\nset 360 1\nset 365 9\nset 366 1\nset 367 1\nclick Copy\nset 365 1\nset 366 8\n"
        "click Copy\nset 366 1\nset 367 -1\nclick Copy\n");
    EXPECT_EQ(RunAnchorLoadsDialog(nullptr, problem, 1), 1) << "Cancel ends with 1 too";
    EXPECT_EQ(Messages(), "Cannot find point.\nCannot find point.\n" + std::string(kNotRealZeroOrAbove));
    EXPECT_EQ(LastFocus(), 367);
}

TEST_F(LoadDialogs, TheVerticalSeismicCoefficientMayPointEitherWay) {
    struct Case {
        const char* horizontal;
        const char* vertical;
        bool accepted;
    } cases[] = {{"0.1", "-0.1", true}, {"-0.1", "0.1", false}, {"0.1", "x", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.horizontal) + " " + c.vertical);
        UseScript(std::string("set 257 ") + c.horizontal + "\nset 258 " + c.vertical + "\nclick OK\n");
        EXPECT_EQ(RunSeismicDialog(nullptr, problem), c.accepted ? 1 : 0);
        if (c.accepted) {
            // The vertical coefficient is kept at index 2, with its sign.
            EXPECT_FLOAT_EQ(problem.settings.seismic[2], -0.1f);
        } else {
            // A negative horizontal value and a vertical one that is not a number are refused with
            // the same text.
            EXPECT_EQ(Messages(), kNotRealZeroOrAbove);
        }
    }
}

TEST_F(LoadDialogs, TheFirstPressureLineIsWaterActingNormally) {
    problem.settings.waterUnitWeight = 9.81f;
    // Field 316 gives the position in the list and 273 the point. Setting 220 to 2 moves on to the
    // second line without an OK, so the first line's two points must survive the switch.
    UseScript(
        "set 316 1\nset 273 1\nclick Copy\nset 316 2\nset 273 2\nclick Copy\nset 220 2\nset 417 50\n"
        "select 410 0\nset 316 1\nset 273 3\nclick Copy\nclick OK\n");
    EXPECT_EQ(RunPressureLinesDialog(nullptr, problem), 1);
    ASSERT_EQ(problem.pressureLines.Count(), 2);
    const PressureLineRecord& first = problem.pressureLines.Slots()[0];
    EXPECT_FLOAT_EQ(first.pressure, 9.81f);
    EXPECT_EQ(first.direction, 1);
    EXPECT_EQ(first.points[1], 2);
    const PressureLineRecord& second = problem.pressureLines.Slots()[1];
    EXPECT_FLOAT_EQ(second.pressure, 50);
    EXPECT_EQ(second.direction, 0);
    EXPECT_EQ(second.points[0], 3);
}

class TensionCrack : public LoadDialogs {
  protected:
    // Runs the dialog on the fixture's problem, so whatever a test set there beforehand, such as
    // the option, decides which fields the script can reach.
    int Run(const std::string& script) {
        UseScript(script);
        return RunTensionCrackDialog(nullptr, problem);
    }
};

TEST_F(TensionCrack, TheWaterAndTheAngleAreCheckedByTheDirection) {
    problem.tensionCrack.option = TensionCrackOption::Angle;
    struct Case {
        // 0 is left to right, with angles from 100 to 135, and 1 is right to left, with 45 to 80.
        // An angle of 100 is thus accepted for 0 and refused for 1.
        int direction;
        const char* water;
        const char* angle;
        const char* message;
    } cases[] = {
        {0, "1", "100", ""},
        {0, "1.01", "100",
         "Amount of water in tension crack must be specified as a percentage value between 0 "
         "and 1.\n"},
        {0, "-1", "100", kNotRealZeroOrAbove},
        {0, "0.5", "99", "Angle must be between 100 and 135 degrees for a left-to-right problem.\n"},
        {1, "0.5", "45", ""},
        {1, "0.5", "100", "Angle must be between 45 and 80 degrees for a right-to-left problem.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.water) + " " + c.angle);
        problem.settings.direction = c.direction;
        // An empty message marks a row that must be accepted.
        const bool accepted = *c.message == '\0';
        EXPECT_EQ(
            Run(std::string("set 263 9.81\nset 340 ") + c.water + "\nset 620 " + c.angle + "\nclick OK\n"),
            accepted ? 1 : 0);
        EXPECT_EQ(Messages(), c.message);
        if (accepted) {
            EXPECT_FLOAT_EQ(problem.tensionCrack.angle, std::stof(c.angle));
        }
    }
}

// The part the option does not use is hidden and what stands below it takes its place: the buttons close
// up to the part kept, and the dialog keeps the same margin under them.
TEST_F(TensionCrack, EachOptionShowsOnlyItsPartAndTheDialogClosesUp) {
    int margins[2] = {};
    for (const TensionCrackOption option : {TensionCrackOption::Angle, TensionCrackOption::Line}) {
        SCOPED_TRACE(static_cast<int>(option));
        problem.tensionCrack.option = option;
        // Cancelling is enough, because the placement of the controls is read after the run. Here
        // it returns 0, unlike in the anchor dialog.
        EXPECT_EQ(Run("click Cancel\n"), 0);
        const bool byAngle = option == TensionCrackOption::Angle;
        const vh::Rect ok = Placed(IDOK).rect;
        EXPECT_EQ(Placed(240).visible, !byAngle);
        EXPECT_EQ(Placed(620).visible, byAngle);
        if (byAngle) {
            // Control 343 belongs to the hidden line part but keeps its original place, so it can
            // serve as the mark for the buttons.
            EXPECT_EQ(ok.top, Placed(343).rect.top) << "the buttons stand where the line began";
        } else {
            EXPECT_EQ(Placed(343).rect.top, Placed(341).rect.top) << "the line stands where the angle was";
        }
        // The distance from the bottom of OK to the bottom of the dialog, stored at 0 for the
        // angle and 1 for the line.
        margins[byAngle ? 0 : 1] = Placed(FocusRecordingBackend::kDialog).rect.Height() - ok.bottom;
    }
    // Equal margins alone would also pass if the buttons were cut off by the same amount in both
    // layouts.
    EXPECT_GT(margins[0], 0);
    EXPECT_EQ(margins[0], margins[1]);
}

TEST_F(TensionCrack, TheLineIsTakenInListOrderAndTheAngleLeftAsItWas) {
    problem.tensionCrack.option = TensionCrackOption::Line;
    // Set beforehand so that the check after OK can show the angle was not overwritten.
    problem.tensionCrack.angle = 120;
    EXPECT_EQ(
        Run("set 263 9.81\nset 340 0\nset 316 1\nset 273 3\nclick Copy\nset 316 1\nset 273 2\nclick Insert\n"
            "click OK\n"),
        1);
    // Copy puts point 3 at position 1, then Insert at position 1 pushes it down behind point 2,
    // giving 2, 3.
    EXPECT_EQ(problem.tensionCrack.points[0], 2);
    EXPECT_EQ(problem.tensionCrack.points[1], 3);
    EXPECT_FLOAT_EQ(problem.tensionCrack.angle, 120);
    EXPECT_FLOAT_EQ(problem.tensionCrack.waterUnitWeight, 9.81f);

    // The angle's field is not there for a crack along a line.
    Run("set 620 100\n");
    EXPECT_TRUE(StepFailed());
}

}  // namespace
