/*
 * Defines the one table of initial water-table lines.
 */
#include "seepage/define/problem/water_table_records.h"

namespace vh::seepage {

vh::framework::ProblemTable<WaterTableLineRecord> g_waterTableLines;

}  // namespace vh::seepage
