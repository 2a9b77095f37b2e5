/*
 * Gives the mesh elevations and thicknesses from planes through three points that the user enters.
 * The dialog validates the twelve fields, checks that the points span a plane, remembers them, and
 * asks before values are replaced. Generating then builds one plane for elevation and one for
 * thickness, sets z at each node in use and thickness at element centroids. The plane test depends
 * on x and y alone, so it fails for both planes or for neither, before any node has changed.
 */
#include "seepage/define/plan_view_dialog.h"

#include <algorithm>
#include <cmath>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

// The entries of the last accepted triangle, shown again when the dialog next opens.
PlanViewPoint g_planViewPoints[3];

namespace {

constexpr int kMsgNotReal = 1051;
constexpr int kStrWarningCaption = 1251;
constexpr int kMsgReplacesValues = 1252;
constexpr int kMsgPointsInvalid = 1253;
constexpr int kFieldsPerPoint = 4;
constexpr int kFieldCount = 3 * kFieldsPerPoint;

// The order has to match the order of the four fields in each row of the dialog, because FieldId
// counts by position.
double PlanViewPoint::*const kFieldValues[kFieldsPerPoint] = {&PlanViewPoint::x, &PlanViewPoint::y,
                                                              &PlanViewPoint::z, &PlanViewPoint::thickness};

int FieldId(int point, int value) {
    // Fields are numbered row by row: point 1, value 2 is the first field + 6, the elevation of
    // the second point.
    return IDC_PLAN_FIRST_FIELD + kFieldsPerPoint * point + value;
}

double SmallerPickTolerance() {
    return std::min(g_pickTolerance[0], g_pickTolerance[1]);
}

void InitPlanView(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    for (int p = 0; p < 3; ++p)
        for (int v = 0; v < kFieldsPerPoint; ++v)
            SetDlgItemFloat(&dialog, FieldId(p, v), "%11.4e",
                            static_cast<float>(g_planViewPoints[p].*kFieldValues[v]));
}

bool ReadPoints(vh::Dialog& dialog, PlanViewPoint (&points)[3]) {
    // Every field is validated before the first is read, so a bad entry stops the dialog with the
    // points still unset.
    for (int i = 0; i < kFieldCount; ++i)
        if (!ValidateDialogField(&dialog, IDC_PLAN_FIRST_FIELD + i, IsValidReal, kAnyValue, kMsgNotReal))
            return false;
    for (int p = 0; p < 3; ++p)
        for (int v = 0; v < kFieldsPerPoint; ++v)
            points[p].*kFieldValues[v] = GetDlgItemFloat(&dialog, FieldId(p, v));
    return true;
}

void RefusePoints(vh::Dialog& dialog) {
    ShowResourceMessage(&dialog, kMsgPointsInvalid);
    if (vh::Control* first = vh::GetDlgItem(&dialog, IDC_PLAN_FIRST_FIELD)) {
        vh::SetFocus(first);
        // Selects the whole text, so typing replaces it.
        first->SetEditSelection(0, -1);
    }
}

bool Generate(vh::Dialog& dialog) {
    PlanViewPoint points[3];
    if (!ReadPoints(dialog, points)) return false;
    PlaneThroughPoints plane;
    // Tested before the question, so the user is not asked to agree to something that cannot be
    // done.
    if (!MakePlane(points, &PlanViewPoint::z, SmallerPickTolerance(), plane)) {
        RefusePoints(dialog);
        return false;
    }
    // Stored before the answer is known: a Cancel at the question leaves the mesh alone but keeps
    // the entries.
    std::copy(std::begin(points), std::end(points), std::begin(g_planViewPoints));
    const int answer =
        vh::ShowMessageBox(&dialog, vh::LoadResString(kMsgReplacesValues),
                           vh::LoadResString(kStrWarningCaption), MB_OKCANCEL | MB_ICONEXCLAMATION);
    if (answer != IDOK) return false;
    if (!GeneratePlanView(points, SmallerPickTolerance())) {
        RefusePoints(dialog);
        return false;
    }
    return true;
}

}  // namespace

bool MakePlane(const PlanViewPoint (&points)[3], double PlanViewPoint::*value, double tolerance,
               PlaneThroughPoints& plane) {
    const PlanViewPoint& p1 = points[0];
    const PlanViewPoint& p2 = points[1];
    const PlanViewPoint& p3 = points[2];
    // Twice the signed area of the triangle in x and y: (0,0), (10,0), (0,10) give 100. Points on
    // one line, or two equal points, give 0, and the plane would have no single height there.
    const double c = (p3.y - p1.y) * (p2.x - p1.x) - (p2.y - p1.y) * (p3.x - p1.x);
    // Written as a negated comparison so that a c that is not a number is refused as well.
    if (!(std::fabs(c) >= tolerance)) return false;
    const double q1 = p1.*value, q2 = p2.*value, q3 = p3.*value;
    plane.x1 = p1.x;
    plane.y1 = p1.y;
    plane.q1 = q1;
    // With c these satisfy a(x - x1) + b(y - y1) + c(q - q1) = 0. Values 10, 20 and 10 at the
    // points above give a = -100, b = 0, c = 100, hence q = 10 + x.
    plane.a = (q3 - q1) * (p2.y - p1.y) - (p3.y - p1.y) * (q2 - q1);
    plane.b = (q2 - q1) * (p3.x - p1.x) - (q3 - q1) * (p2.x - p1.x);
    plane.c = c;
    return true;
}

bool GeneratePlanView(const PlanViewPoint (&points)[3], double tolerance) {
    PlaneThroughPoints elevation, thickness;
    if (!MakePlane(points, &PlanViewPoint::z, tolerance, elevation) ||
        !MakePlane(points, &PlanViewPoint::thickness, tolerance, thickness))
        return false;
    for (NodeRecord& node : g_nodes.Slots()) {
        if (node.number != 0) node.z = static_cast<float>(elevation.At(node.x, node.y));
    }
    for (ElementRecord& element : g_elements.Slots()) {
        float x = 0, y = 0;
        // Thickness belongs to the whole element and is taken at its centroid. An element whose
        // centroid cannot be found keeps the thickness it had.
        if (element.number != 0 && ElementCentroid(element, g_nodes.Slots(), &x, &y))
            element.thickness = static_cast<float>(thickness.At(x, y));
    }
    g_modified = 1;
    return true;
}

vh::LRESULT PlanViewDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitPlanView(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDC_GENERATE:
            // The dialog closes on success alone; after a refusal or a Cancel at the question it
            // stays open with its entries.
            if (Generate(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunPlanViewDialog(vh::Window* owner) {
    return vh::DialogBoxParam(IDD_GENERATE_PLAN_VIEW, owner, PlanViewDlgProc);
}

}  // namespace vh::seepage
