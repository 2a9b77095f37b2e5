#pragma once
// What Modify Objects has selected and is doing with it. The selection flags themselves live in the
// records of the tables that own the objects; this is the state around them (the axes and the pole, which
// have no records of their own, keep their flags here). Every new problem starts with nothing selected and
// Auto-Fit Page on (ResetModifySelection, object_kinds.h).
#include <cstdint>

namespace vh::framework {

struct ModifySelectionState {
    std::int32_t selectionExists = 0;  // at least one object is selected and the boxes below are valid
    float worldBox[4] = {0, 0, 0, 0};  // x min, y min, x max, y max of everything selected
    // The same box in view logical units: left, bottom, right, top. While a handle is dragged it holds
    // the dragged box.
    std::int32_t pageBox[4] = {0, 0, 0, 0};
    std::int32_t draggedHandle = -1;  // grab handle 0-7 pressed, -1 none
    std::int32_t movingSelection = 0;
    std::int32_t dragMoveCount = 0;    // pointer moves since the press, up to 5
    float snapCorrection[2] = {0, 0};  // brings the picked object's reference point onto the grid
    std::int32_t autoFitPage = 1;      // the dialog's Auto-Fit Page check box
    std::int32_t axesSelected = 0;     // the sketched axes, selected as one object
    std::int32_t poleSelected = 0;     // a DEFINE program's infinite-element pole, kept by its own kinds
};

extern ModifySelectionState g_modifySelection;

}  // namespace vh::framework
