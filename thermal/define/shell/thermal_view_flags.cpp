/*
 * Holds the drawing's view flags, all on at the start, and builds both the view table and the
 * drawing-file table from that one array.
 */
#include "thermal/define/shell/thermal_view_flags.h"

namespace vh::thermal {

std::int32_t g_thermalViewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

vh::framework::DrawingViewFlags ThermalDrawingFileViewFlags() {
    return vh::definecore::FieldDrawingFileViewFlags(g_thermalViewFlags);
}

vh::framework::ViewFlagTable ThermalViewFlags() {
    return vh::definecore::FieldViewFlagTable(g_thermalViewFlags);
}

}  // namespace vh::thermal
