#pragma once
// The drawing's sketched axes as one object of Modify Objects: found under the pointer, measured, moved or
// scaled through their settings and re-rounded to their divisions, and removed.

namespace vh::framework {

// The box of the axes' settings (left x, bottom y, right x, top y) as it stood before a move or scale.
struct AxesBox {
    double left = 0;
    double bottom = 0;
    double right = 0;
    double top = 0;
};
AxesBox CurrentAxesBox();

// Whether there are axes to select: the view shows axes, one of the four axes is on and something of
// them is built.
bool AxesSelectable();

// The number of the graph object of the axes under the world point (tried from the highest number down):
// a line within 10 logical units of the box of one of its segments, or a label's text box. -1 for none.
int FindAxesAt(double x, double y);

// Widens the box (x min, y min, x max, y max) by the axes' objects; false when there are none.
bool GetAxesExtent(float box[4]);

// Removes the axes: the graph objects go, the four axes are switched off and the axes are deselected.
void ResetDrawingAxes();

// After a move (mode 1) or scale (2) the ends are rounded to whole divisions of the size the axes had
// before; every mode, also 0 after an undo, orders the ends and rebuilds the axes.
void TransformSelectedAxes(int mode, const AxesBox& before);

}  // namespace vh::framework
