#pragma once
// What the function graph window needs of the function editor that opens it. The editor owns the working
// points, the smoothed copy and the selection; the graph draws them and hands every edit back, so that the
// editor's point list and the graph always show the same points.
#include <vector>

#include "numerics/function_point.h"

namespace vh {
class Window;
}

namespace vh::definecore {

constexpr int kGraphAxisLinear = 1;
constexpr int kGraphAxisLogarithmic = 2;  // the working values are log10 of what the list shows

// How the curve is shown beyond its first and last point.
constexpr int kGraphEndNothing = 0;
constexpr int kGraphEndHorizontalArrow = 1;
constexpr int kGraphEndSlopeArrow = 2;

struct FunctionGraphSetup {
    int xAxisKind = kGraphAxisLinear;
    int yAxisKind = kGraphAxisLinear;
    int startMarker = kGraphEndNothing;
    int endMarker = kGraphEndNothing;
    // String ids of the axis captions; the title is the y caption, " vs. " and the x caption.
    int xCaptionId = 0;
    int yCaptionId = 0;
};

class FunctionGraphHost {
  public:
    virtual ~FunctionGraphHost() = default;

    // The editor dialog: it owns the graph window, carries View... and shows the graph's messages.
    virtual vh::Window* EditorWindow() = 0;
    virtual FunctionGraphSetup Setup() = 0;
    // The working points, sorted by x, in working units.
    virtual const std::vector<numerics::FunctionPoint>& Points() = 0;
    // The smoothed copy the curve is drawn from while the fit weight is above 0; empty otherwise, when the
    // curve runs through the working points.
    virtual const std::vector<numerics::FunctionPoint>& SmoothedPoints() = 0;
    // Indices into Points() of the selected points, ascending.
    virtual const std::vector<int>& Selection() = 0;

    // The graph selected these points instead; with syncList the list selects the same rows.
    virtual void SelectPoints(const std::vector<int>& indices, bool syncList) = 0;
    // The graph added or moved points. The points come sorted with x strictly increasing, the selection as
    // indices into them. The editor takes them as they are (values the user did not touch keep all their
    // digits), refills its list keeping the selection and refits the curve. False when nothing changed
    // (the editor has said why).
    virtual bool ReplacePoints(std::vector<numerics::FunctionPoint> points, std::vector<int> selection) = 0;
    // The function kind's limits applied without a message (times below 0, fractions outside 0 .. 1).
    virtual void ClampPoint(float& x, float& y) = 0;
    // The editor's Delete on the selected rows; it may close the graph.
    virtual void DeleteSelectedPoints() = 0;
    // The editor's Print: the point list, with the graph on a page of its own.
    virtual void PrintPointsAndGraph() = 0;
};

}  // namespace vh::definecore
