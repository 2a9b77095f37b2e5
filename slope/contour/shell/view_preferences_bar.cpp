/*
 * Works out which View Preferences buttons to hide by testing the loaded problem for the data
 * behind each item. The result is a set of button numbers, which the preferences dialog also uses
 * to disable its matching check boxes, so a number changed here must change in that dialog's table
 * too.
 */
#include "slope/contour/shell/view_preferences_bar.h"

#include <algorithm>

namespace vh::slope {

namespace {

// Below a 2 x 2 grid of centres there is no cell to contour.
constexpr std::size_t kFewestContouredCentres = 4;

// The grid, seepage and stress options count as drawable by the choice alone; piezometric lines
// and contours need at least one entry. Any other option has nothing to draw.
bool HasDrawnPorePressures(const SlopeProblem& p) {
    switch (p.settings.poreOption) {
        case PorePressureOption::GridOfHeads:
        case PorePressureOption::GridOfPressures:
        case PorePressureOption::GridOfRu:
        case PorePressureOption::SeepageHeads:
        case PorePressureOption::StressPressures:
            return true;
        case PorePressureOption::PiezometricLines:
            return p.piezometricLines.Count() > 0;
        case PorePressureOption::Contours:
            return p.pressureContours.Count() > 0;
        default:
            return false;
    }
}

}  // namespace

std::set<int> HiddenViewPreferencesButtons(const SlopeResultProblem& problem, bool dataFileLoaded) {
    const SlopeProblem& p = problem.data;
    std::set<int> hidden;
    const auto hideIf = [&](bool hide, std::initializer_list<int> ids) {
        if (hide) hidden.insert(ids);
    };
    hideIf(p.meshNodes.Count() == 0, {4062});
    // Four centres are enough and three hide the button; any slip option other than grid and
    // radius hides it whatever the count.
    hideIf(dataFileLoaded && (p.settings.slipOption != SlipSurfaceOption::GridAndRadius ||
                              problem.surfaces.centres.size() < kFewestContouredCentres),
           {298});
    hideIf(p.anchors.Count() == 0, {4052});
    hideIf(p.pressureLines.Count() == 0, {4054, 4055});
    hideIf(dataFileLoaded && !HasDrawnPorePressures(p), {4051});
    // Slots with number 0 are passed over, and a problem without points hides the button too.
    hideIf(
        std::none_of(p.points.Slots().begin(), p.points.Slots().end(),
                     [](const SlopePointRecord& point) { return point.number != 0 && point.loadFlag != 0; }),
        {4053});
    // Only the first entry decides; a zero there hides both the line and its shading.
    hideIf(p.tensionCrack.points[0] == 0, {4056, 4057});
    return hidden;
}

}  // namespace vh::slope
