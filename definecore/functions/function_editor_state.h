#pragma once
// The function editor's working state: one set, valid while an editor dialog is open. The rows are the
// points as the list shows them and as they are stored (a conductivity itself, with every digit it was
// loaded or typed with); the working points are the same points sorted by x in the units the curve is
// fitted in (log10 of a conductivity), with the slopes of the fit.
#include <functional>
#include <memory>
#include <vector>

#include "definecore/functions/fit_bars.h"
#include "numerics/function_point.h"

namespace vh {
class Window;
}

namespace vh::definecore {

constexpr int kLinearAxis = 1;
constexpr int kLogAxis = 2;

// Controls of the editor dialogs that the shared operations fill.
constexpr int IDC_FUNCTION_POINT_LIST = 240;
constexpr int IDC_FUNCTION_COPY = 241;
constexpr int IDC_FUNCTION_DELETE = 242;
constexpr int IDC_FUNCTION_DELETE_ALL = 243;
constexpr int IDC_FUNCTION_ROW_X = 254;
constexpr int IDC_FUNCTION_ROW_Y = 255;
constexpr int IDC_FUNCTION_NUMBER_TEXT = 272;
constexpr int IDC_FUNCTION_ROW_NUMBER = 273;
constexpr int IDC_FUNCTION_X_HEADING = 430;
constexpr int IDC_FUNCTION_Y_HEADING = 431;
constexpr int IDC_FUNCTION_VIEW = 432;
constexpr int IDC_FUNCTION_VALUE_AT_ZERO = 434;
constexpr int IDC_FUNCTION_VALUE_AT_ZERO_LABEL = 435;
constexpr int IDC_FUNCTION_DESCRIPTION = 440;
// Sent to the editor when the graph's selection changed: the list selects the same rows.
constexpr int kCmdFunctionGraphSelection = 433;

struct PointRow {
    int number = 0;  // as the list shows it: 1 to n after every re-read
    float x = 0;
    float y = 0;  // as shown
};

// What a product keeps in the editor state for its own dialogs; it goes with the state on every reset.
class FunctionEditorFields {
  public:
    virtual ~FunctionEditorFields() = default;
};

struct FunctionEditorState {
    int kind = 0;    // the product's function kind
    int number = 0;  // the function being edited
    vh::Window* editor = nullptr;
    std::vector<PointRow> rows;                         // the list's rows, in list order
    std::vector<vh::numerics::FunctionPoint> points;    // working points, sorted by x
    std::vector<vh::numerics::FunctionPoint> smoothed;  // the smoothed copy while the fit weight is > 0
    std::vector<int> selection;                         // indices into the points, ascending
    FitBar fitWeight{IDC_FIT_CURVE_BAR};
    FitBar exponent{IDC_CURVE_SEGMENTS_BAR};
    int xAxisKind = kLinearAxis;
    int yAxisKind = kLinearAxis;
    int startMarker = 0;  // how the graph continues the curve: 0 not, 1 horizontally, 2 along its slope
    int endMarker = 0;
    int xCaptionId = 0;  // the graph's axis titles
    int yCaptionId = 0;
    std::unique_ptr<FunctionEditorFields> productFields;  // made by the product on first use, else null
    // The product's rule for one point: it may clamp x and y; with report it tells the user of a point it
    // had to change and answers 0. Unset: every point is valid.
    std::function<int(double& x, double& y, bool report)> checkPoint;
    // What the open graph window is told when the points or the selection changed; unset while none is.
    std::function<void()> repaintGraph;
    std::function<void()> showGraphSelection;
};

FunctionEditorState& FunctionEditor();

// A clean state for an editor of the kind and number: no points, fit weight 0 and exponent 1.5.
void ResetFunctionEditor(int kind, int number);

// A row's y for a working y and back; on a logarithmic y axis a value <= 0 is fitted as log10 = 0.
float ShownY(float workingY);
float WorkingY(float shownY);

// The value as a list row or a field shows it ("%11.4e"), read back.
float RoundThroughText(double value);

}  // namespace vh::definecore
