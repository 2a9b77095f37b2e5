#pragma once
// The Modify Objects marks of a selected polyline: a hollow square on each of its points.
#include "definecore/problem/records.h"
#include "framework/modify/selection_marks.h"
#include "framework/page/page_state.h"

namespace vh::definecore {

template <class Record>
void PolylineMarks(vh::DeviceContext& dc, vh::framework::MarkSize h, const Record& record) {
    if (record.segments.empty()) return;
    const auto at = [](float x, float y) { return vh::framework::WorldToPage(x, y, 1); };
    vh::framework::DrawHollowMark(dc, at(record.segments.front().x1, record.segments.front().y1), h);
    for (const LineSegment& s : record.segments) vh::framework::DrawHollowMark(dc, at(s.x2, s.y2), h);
}

}  // namespace vh::definecore
