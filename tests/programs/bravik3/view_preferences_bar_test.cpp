// The View Preferences buttons a slope problem has no item for, by what the problem holds.
#include "slope/contour/shell/view_preferences_bar.h"

#include <gtest/gtest.h>

#include <set>

namespace vh::slope {
namespace {

// Checks which button ids are hidden for a given slope problem, using a table of small problems.
// Each row fills a new problem through its setter, passes it with the loaded flag to
// HiddenViewPreferencesButtons and compares the returned set exactly, so a button hidden
// needlessly fails just as a missing one does. Neighbouring rows change few inputs, which ties a
// button to the data that brings it back.
TEST(SlopeViewPreferencesBar, ButtonsFollowWhatTheProblemHolds) {
    // An opened grid-and-radius problem with drawn pressures but nothing else.
    const auto plain = [](SlopeResultProblem& p) {
        p.data.settings.slipOption = SlipSurfaceOption::GridAndRadius;
        p.data.settings.poreOption = PorePressureOption::GridOfHeads;
        p.surfaces.centres.resize(4);
    };
    const std::set<int> plainHidden = {4052, 4053, 4054, 4055, 4056, 4057, 4062};
    struct Case {
        const char* name;
        bool loaded;
        // A plain function pointer, so the setters must be lambdas without captures.
        void (*set)(SlopeResultProblem&);
        std::set<int> hidden;
    };
    const Case cases[] = {
        {"nothing opened: contours and pressures stay", false, [](SlopeResultProblem&) {}, plainHidden},
        {"a grid of 2 x 2 centres", true, plain, plainHidden},
        {"a grid of 3 centres",
         true,
         [](SlopeResultProblem& p) {
             // One centre short of the 2 x 2 grid, which is enough to add 298 to the hidden set;
             // seepage heads still leave 4051 shown.
             p.surfaces.centres.resize(3);
             p.data.settings.poreOption = PorePressureOption::SeepageHeads;
         },
         {298, 4052, 4053, 4054, 4055, 4056, 4057, 4062}},
        {"block surfaces",
         true,
         [](SlopeResultProblem& p) {
             // Nine centres would be enough for a grid, so 298 is hidden here because of the slip
             // option.
             p.surfaces.centres.resize(9);
             p.data.settings.slipOption = SlipSurfaceOption::BlockSpecified;
             p.data.settings.poreOption = PorePressureOption::StressPressures;
         },
         {298, 4052, 4053, 4054, 4055, 4056, 4057, 4062}},
        {"Ru coefficients",
         true,
         [](SlopeResultProblem& p) {
             p.surfaces.centres.resize(4);
             p.data.settings.poreOption = PorePressureOption::RuCoefficients;
         },
         {4051, 4052, 4053, 4054, 4055, 4056, 4057, 4062}},
        {"piezometric lines without a line",
         true,
         [](SlopeResultProblem& p) {
             p.surfaces.centres.resize(4);
             // The option alone does not keep 4051; it is hidden while no line exists.
             p.data.settings.poreOption = PorePressureOption::PiezometricLines;
         },
         {4051, 4052, 4053, 4054, 4055, 4056, 4057, 4062}},
        {"pressure contours with one contour, anchors, loads, pressures, a crack line and a mesh",
         true,
         [](SlopeResultProblem& p) {
             p.surfaces.centres.resize(4);
             p.data.settings.poreOption = PorePressureOption::Contours;
             // One default record in each table is enough to show its button.
             p.data.pressureContours.Append({});
             p.data.anchors.Append({});
             p.data.pressureLines.Append({});
             p.data.meshNodes.Append({});
             SlopePointRecord loaded;
             loaded.number = 1;
             loaded.loadFlag = 1;
             p.data.points.Append(loaded);
             // The crack's option stays at its default here: a point number in the line is what
             // counts.
             p.data.tensionCrack.points[0] = 1;
         },
         {}},
        {"a point without a load and an empty crack line", true,
         [](SlopeResultProblem& p) {
             p.surfaces.centres.resize(4);
             p.data.settings.poreOption = PorePressureOption::GridOfRu;
             SlopePointRecord point;
             point.number = 1;
             p.data.points.Append(point);
             // The reverse of the row above: the option is set but the line has no points, so its
             // button stays hidden.
             p.data.tensionCrack.option = TensionCrackOption::Line;
         },
         plainHidden},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlopeResultProblem problem;
        c.set(problem);
        EXPECT_EQ(HiddenViewPreferencesButtons(problem, c.loaded), c.hidden);
    }
}

}  // namespace
}  // namespace vh::slope
