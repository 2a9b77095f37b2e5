#pragma once
// The seepage problem's initial water table: numbered lines (the tools draw and key in line 1), each
// with the maximum negative pressure head above it and its segments. The table sits beside the DEFINE
// core's tables, cleared with them through the product's further tables.
#include <cstdint>
#include <vector>

#include "framework/document/problem_table.h"
#include "framework/sketch/line_segment.h"

namespace vh::seepage {

struct WaterTableLineRecord {
    std::int32_t number = 0;
    float maxNegativePressureHead = 0.0f;
    std::vector<vh::framework::LineSegment> segments;
    std::uint8_t selected = 0;

    int SegmentCount() const { return static_cast<int>(segments.size()); }
};

extern vh::framework::ProblemTable<WaterTableLineRecord> g_waterTableLines;

}  // namespace vh::seepage
