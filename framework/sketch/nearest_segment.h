#pragma once
// Picking a line of segments (a flux section) by the segment that passes nearest the pointer. The DEFINE
// problem and the CONTOUR results each keep their own table of such lines: any numbered record (0 for a
// free slot) with a vector of segments whose ends are x1, y1, x2, y2 in world units will do.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/gdi/geometry.h"

namespace vh::framework {

// The segments offered one by one against the pointer's world point, measured in page units of the view.
class NearestSegmentSearch {
  public:
    NearestSegmentSearch(double x, double y);
    void Offer(int line, int segment, float x1, float y1, float x2, float y2);
    // 0 when no segment's perpendicular foot lies on it within 20 page units of the point; 1 when one
    // does: (x, y) moves onto that foot and the cursor with it. line and segment name the nearest
    // candidate offered, -1 when there was none; the first of equally near ones wins.
    int Finish(double* x, double* y, int* line, int* segment) const;

  private:
    vh::Point point_;
    std::int64_t best_ = std::numeric_limits<std::int64_t>::max();
    vh::Point foot_;
    int line_ = -1;
    int segment_ = -1;
};

template <class Line>
int FindNearestSegment(const std::vector<Line>& lines, double* x, double* y, int* line, int* segment) {
    NearestSegmentSearch search(*x, *y);
    for (std::size_t s = 0; s < lines.size(); ++s) {
        if (lines[s].number == 0) continue;
        const auto& segments = lines[s].segments;
        for (std::size_t k = 0; k < segments.size(); ++k)
            search.Offer(static_cast<int>(s), static_cast<int>(k), segments[k].x1, segments[k].y1,
                         segments[k].x2, segments[k].y2);
    }
    return search.Finish(x, y, line, segment);
}

}  // namespace vh::framework
