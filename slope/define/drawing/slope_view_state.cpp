#include "slope/define/drawing/slope_view_state.h"

#include "slope/files/slope_view_flags.h"

namespace vh::slope {

namespace {

// Every flag on until the settings or a drawing file say otherwise.
std::int32_t g_viewFlags[kSlopeViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

std::int32_t* SlopeViewFlags() {
    return g_viewFlags;
}

bool SlopeFlagShown(int flag) {
    return flag >= 1 && flag <= kSlopeViewFlagCount && g_viewFlags[flag] != 0;
}

}  // namespace vh::slope
