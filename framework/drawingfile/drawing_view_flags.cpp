#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::framework {

namespace {
// Constant-initialised, so a program may name its flags while the program's globals start.
DrawingViewFlags g_programFlags;

const DrawingViewFlags& StandInFlags() {
    static std::int32_t flags[kDrawingViewFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static const DrawingViewFlags standIn{flags, {}};
    return standIn;
}
}  // namespace

const DrawingViewFlags& ViewFlagsOfDrawingFile() {
    return g_programFlags.flags ? g_programFlags : StandInFlags();
}

void SetViewFlagsOfDrawingFile(const DrawingViewFlags& flags) {
    g_programFlags = flags;
}

}  // namespace vh::framework
