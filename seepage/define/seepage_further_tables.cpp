/*
 * Makes the initial water table available to the shared object tools, by binding its lines and
 * describing its view flag, command and check box.
 */
#include "seepage/define/seepage_further_tables.h"

#include "definecore/attributes/water_table_lines.h"
#include "definecore/attributetools/water_table_objects.h"
#include "seepage/define/problem/water_table_records.h"
#include "seepage/define/seepage_commands.h"
#include "seepage/define/view/seepage_view_flags.h"

namespace vh::seepage {

vh::definecore::FurtherObjectTables SeepageFurtherTables() {
    // The binding is a function that returns the table's address, so the shared tools work on the
    // problem's own lines and not on a copy.
    vh::definecore::BindWaterTableLines([] { return &g_waterTableLines; });
    return vh::definecore::WaterTableObjectTables(kViewWaterTable, kCmdViewWaterTable, IDC_PREF_WATER_TABLE);
}

}  // namespace vh::seepage
