#include "framework/drawingfile/drawing_view_flags.h"

namespace vh::framework {

namespace {
// Constant-initialised, so a program may name its flags while the program's globals start.
DrawingViewFlags g_programFlags;

constexpr int kStandInFlagCount = 14;

const DrawingViewFlags& StandInFlags() {
    static std::int32_t flags[kStandInFlagCount + 1] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    static const DrawingViewFlags standIn{flags, kStandInFlagCount, {}};
    return standIn;
}
}  // namespace

const DrawingViewFlags& ViewFlagsOfDrawingFile() {
    return g_programFlags.flags && g_programFlags.count >= 1 && g_programFlags.count <= kMostDrawingViewFlags
               ? g_programFlags
               : StandInFlags();
}

void SetViewFlagsOfDrawingFile(const DrawingViewFlags& flags) {
    g_programFlags = flags;
}

}  // namespace vh::framework
