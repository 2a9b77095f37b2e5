#pragma once
// The on-screen feedback of Modify Objects: a mark on every selected object and eight grab handles around
// the selection. Everything here inverts pixels, so drawing a mark twice removes it; every change therefore
// erases the old feedback, changes the state and draws the new feedback.
#include "platform/gdi/device_context.h"

namespace vh::framework {

// Half the size of a mark in logical units, per axis.
struct MarkSize {
    int x = 5;
    int y = 5;
};

// The pen, brush and raster operation of one kind of mark, put back afterwards.
class MarkStyle {
  public:
    MarkStyle(vh::DeviceContext& dc, int rop, const vh::Pen& pen, const vh::Brush& brush)
        : dc_(dc), rop_(dc.SetROP2(rop)), pen_(dc.SelectPen(pen)), brush_(dc.SelectBrush(brush)) {}
    ~MarkStyle() {
        dc_.SelectBrush(brush_);
        dc_.SelectPen(pen_);
        dc_.SetROP2(rop_);
    }
    MarkStyle(const MarkStyle&) = delete;
    MarkStyle& operator=(const MarkStyle&) = delete;

  private:
    vh::DeviceContext& dc_;
    int rop_;
    vh::Pen pen_;
    vh::Brush brush_;
};

// How far a mark reaches beyond its half size.
constexpr int kMarkGrowth = 2;

vh::Brush SolidMarkBrush();
// An inverted square around a view point: filled (nodes, the pole) or hollow (every other kind).
void DrawFilledMark(vh::DeviceContext& dc, vh::Point p, MarkSize h);
void DrawHollowMark(vh::DeviceContext& dc, vh::Point p, MarkSize h);

// 7 logical units at zoom 1, grown with the zoom up to 15 and never below 5, and never below two device
// pixels of the context.
MarkSize SelectionMarkSize(const vh::DeviceContext& dc);

// The marks of every selected object of every kind, on a context prepared as the view's.
void DrawSelectionMarksXor(vh::DeviceContext& dc, MarkSize h);
// The mark of one object (index 0-based; ignored for the axes and the pole).
void DrawObjectMarkXor(vh::DeviceContext& dc, MarkSize h, int kind, int index);
// The sketched axes' marks: a square at the lower-left end of every axis line and at every label.
void DrawSelectedAxesFeedback(vh::DeviceContext& dc, MarkSize h);
// The eight grab handles of the current selection.
void DrawSelectionHandlesXor(vh::DeviceContext& dc);

// What the view's paint draws last: the marks of the selection and, in Modify Objects, its handles.
void DrawSelectionFeedback(vh::DeviceContext& dc);

// The same on a fresh context of the view, outside a paint: marks and handles, the handles only, the
// marks only, and the mark of one object.
void DrawSelectionFeedbackOnView();
void DrawSelectionHandles();
void RedrawSelectionBox();
void DrawObjectSelectionXor(int kind, int index);

}  // namespace vh::framework
