#pragma once
// Draw / Mohr Circles: a click on a node or an integration region of an element shows, in the "Draw
// Mohr Circles" window, the Mohr circle of the point's total or effective stress or strain at the shown
// step. The window prints (3:2) and copies (150 x 100 mm); its Options choose where a click picks and
// what is shown.
#include <string>

#include "contourcore/problem/result_problem.h"
#include "contourcore/results/gauss_point_block.h"
#include "platform/ui/dialog.h"
#include "stress/contour/mohr_circle.h"
#include "stress/contour/stress_result_tables.h"

namespace vh::stress {

constexpr int kCmdMohrCircles = 154;
// Numbered apart from the shared CONTOUR modes.
constexpr int kModeMohrCircles = 16;
constexpr int IDM_MOHR_CIRCLE = 1536;  // the window's menu
constexpr int IDD_MOHR_OPTIONS = 1537;
constexpr int IDC_MOHR_DRAW_AT = 835;
constexpr int IDC_MOHR_DISPLAY = 836;

// Where a click picks and what is shown.
enum MohrDrawAt { kMohrNodeOrRegion = 0, kMohrNodeOnly = 1, kMohrRegionOnly = 2 };
enum MohrDisplay { kMohrTotalStress = 0, kMohrEffectiveStress = 1, kMohrStrain = 2 };

// The state of a node (index) or of integration point `point` (from 0) of element index `element` in the
// block, as `display` shows it: (sx, sy, txy), less the pore-water pressure for effective stress, (ex, ey,
// gxy / 2) for strain. False when there is no state there.
bool MohrStateOfNode(const vh::contourcore::ResultProblem& problem, int node, int display, MohrState& state);
bool MohrStateOfPoint(const vh::contourcore::GaussPointBlock& block, int element, int point, int display,
                      MohrState& state);

// The title of the window's diagram for the pick.
std::string MohrTitle(int display, int node, int element, int point);
// What the diagram's values are measured in, for the page: the stress unit of the engineering units (that
// of the problem's unit weight of water in them: kN/m3 in metres gives kPa); empty for strains, which have
// none, and for units without a unit weight of their own.
std::string MohrUnitsNote(int display, int engineeringUnits);

// The mode's tool over the problem and the stress tables, which outlive it; its command.
void RegisterMohrCircleMode(vh::contourcore::ResultProblem& problem, StressResultTables& tables,
                            vh::contourcore::GaussPointBlock& block);
void ChooseMohrCircleMode();

// A click at the world point in the mode: 1 when the window shows a new state.
int ShowMohrCircleAt(double x, double y);

// The open window (for tests and the gallery), the state shown and the settings.
vh::Window* MohrCircleWindow();
const MohrState& ShownMohrState();
void SetMohrSettings(int drawAt, int display);

vh::LRESULT MohrOptionsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

}  // namespace vh::stress
