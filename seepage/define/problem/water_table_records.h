#pragma once
// The seepage problem's initial water table: numbered lines (the tools draw and key in line 1), each
// with the maximum negative pressure head above it and its segments. The table sits beside the DEFINE
// core's tables, cleared with them through the product's further tables.
#include "definecore/problem/records.h"
#include "framework/document/problem_table.h"

namespace vh::seepage {

using vh::definecore::WaterTableLineRecord;

extern vh::framework::ProblemTable<WaterTableLineRecord> g_waterTableLines;

}  // namespace vh::seepage
