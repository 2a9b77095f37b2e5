#pragma once
// The function editor's two fit bars, each 0 to 100: Fit Curve to Data gives the fit weight of the
// smoothing (10^(0.1 p - 7), none at 100) and Curve Segments the exponent of the slope fit (3 - 0.03 p).
namespace vh::definecore {

constexpr int IDC_FIT_CURVE_BAR = 437;
constexpr int IDC_FIT_CURVE_PERCENT = 436;
constexpr int IDC_CURVE_SEGMENTS_BAR = 439;
constexpr int IDC_CURVE_SEGMENTS_PERCENT = 438;

// The parameter at a bar position (clamped to 0 .. 100).
float FitScrollToParameter(int bar, int position);
// The bar position that shows a parameter: truncated toward zero and clamped to 0 .. 100.
int ParameterToFitScroll(int bar, float parameter);

// One bar and the parameter it stands for. The parameter is the stored one until the user moves the bar:
// a position only approximates most parameters, so reading the position back would change a function
// just by opening it.
struct FitBar {
    int bar = IDC_FIT_CURVE_BAR;
    float parameter = 0;
    int position = 100;

    // As a stored function has it.
    void Show(float stored);
    // The user moved the bar (or typed its percentage): true when the parameter changed.
    bool MoveTo(int newPosition);
};

// The bar position after a scroll code (WM_HSCROLL: line left/right 1, page 10, the ends, the thumb); -1
// for a code that moves nothing.
int FitScrollTarget(int position, int scrollCode, int thumb);

}  // namespace vh::definecore
