/*
 * Owns the drawing's view flags and wraps the same array in the two forms the shared code asks
 * for.
 */
#include "seepage/define/view/seepage_view_flags.h"

namespace vh::seepage {

// All flags start on. The values are listed one by one, so a flag added without its own value
// would start off.
std::int32_t g_viewFlags[kViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

vh::framework::DrawingViewFlags SeepageDrawingFileViewFlags() {
    return vh::definecore::FieldDrawingFileViewFlags(g_viewFlags);
}

vh::framework::ViewFlagTable SeepageViewFlags() {
    return vh::definecore::FieldViewFlagTable(g_viewFlags);
}

}  // namespace vh::seepage
