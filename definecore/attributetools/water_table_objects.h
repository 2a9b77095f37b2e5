#pragma once
// The initial water table as further object tables of a DEFINE product: its lines cleared with the
// problem, copied for Undo, and selected, marked, moved and deleted by Modify Objects like the shared
// objects. The product names the view flag that shows the lines, the View command that switches it and
// the Preferences check box that sets it; the lines are those it bound (water_table_lines.h).
#include "definecore/problem/further_object_tables.h"

namespace vh::definecore {

FurtherObjectTables WaterTableObjectTables(int viewFlag, int toggleCommand, int preferenceControl);

}  // namespace vh::definecore
