#pragma once
// The VIEW line of the drawing file: the flags of what the program's drawing shows, numbered from 1 in the
// order the program keeps them. How many there are is the program's (fourteen in most, sixteen in the
// slope program, seventeen in the stress program). The program names its flags; until it does, fourteen
// flags of the framework's stand in, so that the file can be read and written on its own.
#include <cstdint>

namespace vh::framework {

// The most flags a program's VIEW line holds.
constexpr int kMostDrawingViewFlags = 17;

struct DrawingViewFlags {
    std::int32_t* flags = nullptr;  // flags[1] to flags[count]; slot 0 is unused
    int count = 0;                  // 1 to kMostDrawingViewFlags
    // The flags that files of older versions lack: reading one shows their objects. 0 ends the list.
    int shownByOlderFiles[kMostDrawingViewFlags] = {};
};

const DrawingViewFlags& ViewFlagsOfDrawingFile();
void SetViewFlagsOfDrawingFile(const DrawingViewFlags& flags);

}  // namespace vh::framework
