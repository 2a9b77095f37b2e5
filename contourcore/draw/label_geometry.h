#pragma once
// Where a label of a contour line or a flux section sits on the page: it runs along its segment, turned
// to the segment's direction but never upside down, centred on the segment's midpoint. The drawing, the
// label pick and the repaint rectangle all place a label through these functions, so a label is found
// exactly where it was drawn.
#include <string>
#include <vector>

#include "contourcore/contours/contour_types.h"
#include "platform/gdi/device_context.h"

namespace vh::contourcore {

// The escapement (tenths of a degree) of text along the page segment from a to b, folded into
// -900 .. 899 so that it never reads upside down: -900 for a vertical segment.
int SegmentEscapement(vh::Point a, vh::Point b);

// p turned about c by the angle (degrees, counter-clockwise on the page), to the nearest unit.
vh::Point RotatePointAboutCentre(vh::Point p, vh::Point c, double degrees);

// The midpoint of a page segment, truncated toward zero.
vh::Point SegmentMidpoint(vh::Point a, vh::Point b);

// The label font: the drawing's text font at the point size, unturned, with its width fixed from its
// metrics in the measuring context (average character width x height / cell height), so that turned
// copies keep the proportions of the upright one.
vh::LogFont LabelFont(vh::DeviceContext& measuring, float pointSize);

// The label font turned to the escapement (the font's escapement and orientation).
vh::LogFont TurnedLabelFont(const vh::LogFont& font, int escapement);

// The reference point of a label drawn centred (top, centre alignment) on the midpoint: half a font height
// across the segment, so the text's middle lies on the line.
vh::Point LabelTextOrigin(vh::Point midpoint, int escapement, int fontHeight);

// The four page corners of a label of unturned extent `extent` centred on the midpoint and turned with
// the segment.
void LabelBoxCorners(vh::Point midpoint, vh::Size extent, int escapement, vh::Point corners[4]);

// Label texts: a level's value ("  %1.5g  ") and a step number ("  %d  ", negative numbers shown as 0).
std::string ContourValueLabelText(float value);
std::string StepLabelText(int stepNumber);

// The next level's shown value: value + increment, rounded to 5 significant digits, as the labels count
// their levels up from the first.
float NextShownLevelValue(float value, float increment);

// Whether the drawing shows several steps at once (their lines carry step numbers, not values).
bool IsTimeView();

// The value shown for level k: in the time view the step number of step k (negative as 0); else the
// first level counted up k increments as the labels count them, 10 to that power for a logarithmic
// quantity. 0 for a level the drawing does not have.
float GetContourLevelValue(int k);

// The label text of level k with that value, in the view's form.
std::string ContourLevelLabelText(float value);

// The four page corners of the label box of segment `segment` of level `level` (view form: the scroll
// position applied), the text measured with the contour label font in the measuring context. False for a
// level or segment the lines do not have.
bool GetContourLabelBox(vh::DeviceContext& measuring, const std::vector<ContourLineSet>& lines, int level,
                        int segment, float value, vh::Point corners[4]);

}  // namespace vh::contourcore
