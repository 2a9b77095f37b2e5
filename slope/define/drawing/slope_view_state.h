#pragma once
// What the slope DEFINE drawing shows: the running program's sixteen view flags (flag n in flags[n]),
// which the painter, the extents and the View Preferences toggles read and switch.
#include <cstdint>

namespace vh::slope {

std::int32_t* SlopeViewFlags();
bool SlopeFlagShown(int flag);

}  // namespace vh::slope
