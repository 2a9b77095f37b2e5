#pragma once
// What seepage's function editor keeps beside the shared editor state while a dialog is open. It lives
// in the shared state's product part, so a reset of the editor drops it with the rest.
#include "definecore/functions/function_editor_state.h"

namespace vh::seepage {

// The Estimate Conductivity Function settings kept with a conductivity function.
struct FunctionEstimateSettings {
    int waterContentFunction = 0;
    int pointCount = 0;
    float minPressure = 0;
    float maxPressure = 0;
};

struct SeepageFunctionEditing : vh::definecore::FunctionEditorFields {
    FunctionEstimateSettings estimate;
    // The boundary function's type when its editor opened: storing it under a type on the other side
    // (nodes or element sides) retypes its users.
    int boundaryTypeAtOpening = 0;
};

// The seepage part of the open editor's state; all 0 after each reset of the editor.
SeepageFunctionEditing& SeepageFunctionEditor();

}  // namespace vh::seepage
