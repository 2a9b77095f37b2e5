#pragma once
// The VIEW line of the drawing file: fourteen flags of what the program's drawing shows, numbered from 1
// in the order the program keeps them. The program names its flags; until it does, flags of the
// framework's stand in, so that the file can be read and written on its own.
#include <cstdint>

namespace vh::framework {

constexpr int kDrawingViewFlagCount = 14;

struct DrawingViewFlags {
    std::int32_t* flags = nullptr;  // flags[1] to flags[kDrawingViewFlagCount]; slot 0 is unused
    // The flags that files of older versions lack: reading one shows their objects. 0 ends the list.
    int shownByOlderFiles[kDrawingViewFlagCount] = {};
};

const DrawingViewFlags& ViewFlagsOfDrawingFile();
void SetViewFlagsOfDrawingFile(const DrawingViewFlags& flags);

}  // namespace vh::framework
