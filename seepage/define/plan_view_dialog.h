#pragma once
// Generate Plan View: the node elevations and element thicknesses of a plan-view problem, each from the
// plane through three points.
#include "platform/ui/dialog.h"

namespace vh::seepage {

constexpr int IDD_GENERATE_PLAN_VIEW = 3069;
constexpr int IDC_PLAN_FIRST_FIELD = 500;  // point k (0-2): x, y, z and thickness at 500 + 4k ... 503 + 4k
constexpr int IDC_GENERATE = 400;

// The three points as typed last; kept while the program runs, never saved.
struct PlanViewPoint {
    double x = 0, y = 0, z = 0, thickness = 0;
};
extern PlanViewPoint g_planViewPoints[3];

// The plane through three points (x, y, value): value(x, y). Refused (false) when the three points lie
// too nearly on one line for the plane to be told: the test value below the smaller pick tolerance.
struct PlaneThroughPoints {
    double x1 = 0, y1 = 0, q1 = 0;
    double a = 0, b = 0, c = 1;
    double At(double x, double y) const { return q1 - (x - x1) * a / c - (y - y1) * b / c; }
};
bool MakePlane(const PlanViewPoint (&points)[3], double PlanViewPoint::*value, double tolerance,
               PlaneThroughPoints& plane);

// Gives every used node z and every used element its thickness at its centroid from the planes through
// the points. False (nothing changed) when the points are refused.
bool GeneratePlanView(const PlanViewPoint (&points)[3], double tolerance);

vh::LRESULT PlanViewDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
// IDOK when the elevations and thicknesses were generated, 0 when cancelled.
int RunPlanViewDialog(vh::Window* owner);

}  // namespace vh::seepage
