#pragma once
// What a drawing is being made for, where that changes how it is drawn.
#include <cstdint>

namespace vh::framework {

// Set while a Windows metafile is recorded: the drawing then takes its symbol sizes from the zoom alone
// and measures device pixels on the view's screen, since the metafile has no pixels of its own.
extern std::int32_t g_recordingMetafile;

}  // namespace vh::framework
