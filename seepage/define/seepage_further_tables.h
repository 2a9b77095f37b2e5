#pragma once
// The seepage DEFINE program's further object tables, the initial water table: cleared with the problem,
// copied for Undo, and selected, marked, moved and deleted by Modify Objects like the shared objects.
// Making them binds the problem's lines for the shared water-table tools.
#include "definecore/problem/further_object_tables.h"

namespace vh::seepage {

// The Preferences check box of the water table's view flag.
constexpr int IDC_PREF_WATER_TABLE = 1050;

vh::definecore::FurtherObjectTables SeepageFurtherTables();

}  // namespace vh::seepage
