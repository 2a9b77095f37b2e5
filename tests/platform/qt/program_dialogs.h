#pragma once
// The interface resources of every program with dialog templates, as the build compiles them in.
#include "platform/ui/ui_resources.h"

namespace vh {

struct ProgramDialogs {
    const char* name;
    const UiResourceText* texts;
    const int* count;
};

extern const ProgramDialogs kProgramDialogs[];
extern const int kProgramDialogCount;

}  // namespace vh
