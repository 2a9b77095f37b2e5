/*
 * Edits the drawing's engineering units, scales and page origin, and keeps the displayed problem
 * extents in step with them. Leaving a scale field recomputes the origin and the maxima from the
 * typed minima, while leaving an extent field works back to the scales and the origin. The origin
 * and units are held in g_scaleWorking, and the scales live in the dialog's text until OK. OK
 * validates the scales and unit weight, writes everything to the drawing, then updates the mapping
 * and restores the view centre.
 */
#include "definecore/pagedialogs/scale_dialog.h"

#include <utility>

#include "definecore/problem/define_traits.h"
#include "definecore/problem/framework_names.h"
#include "framework/core/rounding.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "framework/page/view_transforms.h"
#include "framework/preferences/drawing_redraw.h"
#include "framework/product/product_traits.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kMsgNotRealAboveZero = 1052;
constexpr int kMsgNotRealZeroOrAbove = 1053;

// In each row the page unit in centimetres, times worldPerPaperCm, times the matching pagePerWorld
// value gives 1: for metres on a millimetre page, 0.1 * 0.01 * 1000. ShowExtents uses the first
// factor and ScaleFromExtents the second, so a new row must keep this relation or the two
// directions disagree.
struct UnitsRow {
    int units;
    int button;               // 0: the dialog has none
    double worldPerPaperCm;   // m
    double pagePerWorldMm;    // k on a millimetre page
    double pagePerWorldInch;  // k on an inch page
    double unitWeight;        // the unit weight of water the button writes
};

// Centimetres have no button; they work as the other units do.
constexpr UnitsRow kUnits[] = {
    {kUnitsMetres, IDC_SCALE_METRES, 0.01, 1000, 39.37007874015748, 9.807},
    {kUnitsCentimetres, 0, 1, 10, 0.3937007874015748, 0},
    {kUnitsMillimetres, IDC_SCALE_MILLIMETRES, 10, 1, 0.03937007874015748, 9.807e-06},
    {kUnitsFeet, IDC_SCALE_FEET, 1 / 30.48, 304.8, 12, 62.4},
    {kUnitsInches, IDC_SCALE_INCHES, 1 / 2.54, 25.4, 1, 0.03611},
};

const UnitsRow* RowOfUnits(int units) {
    for (const UnitsRow& r : kUnits)
        if (r.units == units) return &r;
    return nullptr;
}

// Skipping rows whose button is 0 keeps the centimetre row from matching a button number of 0.
const UnitsRow* RowOfButton(int button) {
    for (const UnitsRow& r : kUnits)
        if (r.button != 0 && r.button == button) return &r;
    return nullptr;
}

struct ScaleWorking {
    double origin[2] = {0, 0};  // page units
    // Compared on OK with the new scales to tell RedrawChangedDrawing whether either one changed.
    float scales[2] = {0, 0};   // at opening
    int units = kUnitsMetres;   // the checked button's, or the drawing's when no button is checked
};

ScaleWorking g_scaleWorking;

double PageCmPerUnit() {
    return g_pageUnits == kPageUnitsMillimetres ? 0.1 : 2.54;
}

void Show(vh::Window* dialog, int id, double value) {
    vh::SetDlgItemText(dialog, id, vh::Format("%1.5g", value));
}

// Scales are kept to six significant digits; shown with fewer, OK would change a scale nobody touched.
void ShowScale(vh::Window* dialog, int id, double value) {
    vh::SetDlgItemText(dialog, id, vh::Format("%g", value));
}

// An extent is a paper length in centimetres times the scale times m. On a 297 mm wide page in
// metres, with h = 100 and an origin of 20 mm, xMin is -(100 * 20 * 0.1 * 0.01) = -2 and xMax is
// 29.7 - 2 = 27.7. With minima false the typed minimum fields are left untouched.
void ShowExtents(vh::Window* dialog, double m, double h, double v, bool minima) {
    const double toCm = PageCmPerUnit();
    const double xMin = -(h * g_scaleWorking.origin[0] * toCm * m);
    const double yMin = -(v * g_scaleWorking.origin[1] * toCm * m);
    if (minima) {
        Show(dialog, IDC_SCALE_X_MIN, xMin);
        Show(dialog, IDC_SCALE_Y_MIN, yMin);
    }
    Show(dialog, IDC_SCALE_X_MAX, g_pageSize[0] * toCm * h * m + xMin);
    Show(dialog, IDC_SCALE_Y_MAX, g_pageSize[1] * toCm * v * m + yMin);
}

void CheckUnits(vh::Window* dialog, int units) {
    const UnitsRow* row = RowOfUnits(units);
    // For centimetres or unknown units no button ends up checked, yet the units are still stored
    // below, so OK writes them back unchanged.
    for (const UnitsRow& r : kUnits)
        if (r.button != 0) vh::CheckDlgButton(dialog, r.button, row && row->button == r.button ? 1 : 0);
    g_scaleWorking.units = units;
}

double WorldPerPaperCm() {
    const UnitsRow* row = RowOfUnits(g_scaleWorking.units);
    // Unknown units give 0, which ComputeScaleExtents tests before dividing.
    return row ? row->worldPerPaperCm : 0;
}

void ChooseUnits(vh::Dialog& dialog, int button) {
    const UnitsRow* row = RowOfButton(button);
    if (!row) return;
    // Choosing units replaces whatever unit weight was typed. The scales and origin stay as they
    // are and only the extents are restated: a maximum of 27.7 m becomes 90.879 ft.
    Show(&dialog, IDC_SCALE_UNIT_WEIGHT, row->unitWeight);
    CheckUnits(&dialog, row->units);
    RecomputeScaleExtentsForUnits(&dialog, row->units);
}

void InitScaleDialog(vh::Dialog& dialog) {
    CentreDialogOverView(&dialog);
    g_scaleWorking.scales[0] = g_horizontalScale;
    g_scaleWorking.scales[1] = g_verticalScale;
    ShowScale(&dialog, IDC_SCALE_HORIZONTAL, g_horizontalScale);
    ShowScale(&dialog, IDC_SCALE_VERTICAL, g_verticalScale);
    // The scales, units and origin must all be in place before ComputeScaleExtents, which reads
    // the scales back from the fields and the rest from g_scaleWorking.
    CheckUnits(&dialog, g_engineeringUnits);
    g_scaleWorking.origin[0] = g_pageOrigin[0];
    g_scaleWorking.origin[1] = g_pageOrigin[1];
    ComputeScaleExtents(&dialog, 1);
    Show(&dialog, IDC_SCALE_UNIT_WEIGHT, ActiveDefineTraits().ScaleUnitWeight());
}

bool ApplyScale(vh::Dialog& dialog) {
    for (int id : {IDC_SCALE_HORIZONTAL, IDC_SCALE_VERTICAL})
        if (!ValidateDialogField(&dialog, id, IsValidReal, kAboveZero, kMsgNotRealAboveZero)) return false;
    // A unit weight of zero is accepted, unlike a scale of zero.
    if (!ValidateDialogField(&dialog, IDC_SCALE_UNIT_WEIGHT, IsValidReal, kZeroOrAbove,
                             kMsgNotRealZeroOrAbove))
        return false;
    // The view centre is taken before the mapping changes and restored after UpdatePageMapping, so
    // the same world point stays in the middle.
    double cx = 0, cy = 0;
    GetViewCentreWorld(&cx, &cy);
    // The extent fields are not read here; they have already acted through the working origin and
    // the scale fields.
    g_pageOrigin[0] = g_scaleWorking.origin[0];
    g_pageOrigin[1] = g_scaleWorking.origin[1];
    g_engineeringUnits = g_scaleWorking.units;
    g_horizontalScale = static_cast<float>(GetDlgItemFloat(&dialog, IDC_SCALE_HORIZONTAL));
    g_verticalScale = static_cast<float>(GetDlgItemFloat(&dialog, IDC_SCALE_VERTICAL));
    ActiveDefineTraits().SetScaleUnitWeight(GetDlgItemFloat(&dialog, IDC_SCALE_UNIT_WEIGHT));
    UpdatePageMapping();
    CentreViewOn(cx, cy);
    RedrawChangedDrawing(g_horizontalScale != g_scaleWorking.scales[0] ||
                         g_verticalScale != g_scaleWorking.scales[1]);
    return true;
}

}  // namespace

void ComputeScaleExtents(vh::Window* dialog, int fromOrigin) {
    const double h = GetDlgItemFloat(dialog, IDC_SCALE_HORIZONTAL);
    const double v = GetDlgItemFloat(dialog, IDC_SCALE_VERTICAL);
    const double m = WorldPerPaperCm();
    if (!fromOrigin) {
        // A zero factor would divide by zero below, so the origin and the shown extents are left
        // as they were.
        if (h == 0 || v == 0 || m == 0) return;
        const double toCm = PageCmPerUnit();
        const double xMin = GetDlgItemFloat(dialog, IDC_SCALE_X_MIN);
        const double yMin = GetDlgItemFloat(dialog, IDC_SCALE_Y_MIN);
        // Inverts the formula in ShowExtents, so the typed minimum stays put and the maximum
        // moves. With xMin -2 in metres on a 297 mm page, changing h from 100 to 200 moves the
        // origin from 20 mm to 10 mm and xMax from 27.7 to 57.4.
        g_scaleWorking.origin[0] = -xMin / (h * m) / toCm;
        g_scaleWorking.origin[1] = -yMin / (v * m) / toCm;
    }
    ShowExtents(dialog, m, h, v, fromOrigin != 0);
}

void RecomputeScaleExtentsForUnits(vh::Window* dialog, int units) {
    const UnitsRow* row = RowOfUnits(units);
    if (!row) return;
    ShowExtents(dialog, row->worldPerPaperCm, GetDlgItemFloat(dialog, IDC_SCALE_HORIZONTAL),
                GetDlgItemFloat(dialog, IDC_SCALE_VERTICAL), true);
}

void ScaleFromExtents(vh::Window* dialog) {
    const UnitsRow* row = RowOfUnits(g_scaleWorking.units);
    if (!row) return;
    double xMin = GetDlgItemFloat(dialog, IDC_SCALE_X_MIN), xMax = GetDlgItemFloat(dialog, IDC_SCALE_X_MAX);
    double yMin = GetDlgItemFloat(dialog, IDC_SCALE_Y_MIN), yMax = GetDlgItemFloat(dialog, IDC_SCALE_Y_MAX);
    // Extents typed in reverse order are taken as the same span, so the scale does not turn
    // negative.
    if (xMin > xMax) std::swap(xMin, xMax);
    if (yMin > yMax) std::swap(yMin, yMax);
    const double k = g_pageUnits == kPageUnitsMillimetres ? row->pagePerWorldMm : row->pagePerWorldInch;
    // The span is divided by the world length the page covers at scale 1. For -2 to 27.7 m on a
    // 297 mm page that is 29.7 / (297 / 1000) = 100. An empty span gives 0, which the scale field
    // then shows and ApplyScale refuses.
    const float h = xMax == xMin
                        ? 0
                        : RoundToSignificantFloat(static_cast<float>((xMax - xMin) / (g_pageSize[0] / k)), 6);
    const float v = yMax == yMin
                        ? 0
                        : RoundToSignificantFloat(static_cast<float>((yMax - yMin) / (g_pageSize[1] / k)), 6);
    // Continuing that example, 2 * 1000 / 100 gives an origin of 20 mm. A scale of 0 skips the
    // division and keeps the earlier origin on that axis.
    if (h != 0) g_scaleWorking.origin[0] = -xMin * k / h;
    if (v != 0) g_scaleWorking.origin[1] = -yMin * k / v;
    for (double& o : g_scaleWorking.origin) o = RoundToSignificant(o, 6);
    ShowScale(dialog, IDC_SCALE_HORIZONTAL, h);
    ShowScale(dialog, IDC_SCALE_VERTICAL, v);
}

vh::LRESULT ScaleDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitScaleDialog(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case IDC_SCALE_HORIZONTAL:
        case IDC_SCALE_VERTICAL:
            // Scales and extents are recomputed when a field is left, not at each keystroke, so
            // half-typed numbers are not used.
            if (code == EN_KILLFOCUS) ComputeScaleExtents(&dialog, 0);
            return 1;
        case IDC_SCALE_X_MIN:
        case IDC_SCALE_X_MAX:
        case IDC_SCALE_Y_MAX:
        case IDC_SCALE_Y_MIN:
            if (code == EN_KILLFOCUS) ScaleFromExtents(&dialog);
            return 1;
        case IDC_SCALE_INCHES:
        case IDC_SCALE_MILLIMETRES:
        case IDC_SCALE_FEET:
        case IDC_SCALE_METRES:
            if (code == BN_CLICKED) ChooseUnits(dialog, id);
            return 1;
        case IDOK:
            if (ApplyScale(dialog)) vh::EndDialog(&dialog, IDOK);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        default:
            return 0;
    }
}

int RunScaleDialog(vh::Window* owner) {
    return RunScaleDialogFrom(IDD_SCALE, owner);
}

int RunScaleDialogFrom(int templateId, vh::Window* owner) {
    // The template must use the same IDC_SCALE_ control numbers, because ScaleDlgProc finds its
    // fields and buttons by them.
    return vh::DialogBoxParam(templateId, owner, ScaleDlgProc);
}

}  // namespace vh::definecore
