/*
 * Keeps the selection state; a reset assigns a freshly default-constructed one.
 */
#include "definecore/app/selection_state.h"

namespace vh::definecore {

ModifySelectionState g_modifySelection;

void ResetModifySelectionState() {
    g_modifySelection = ModifySelectionState{};
}

}  // namespace vh::definecore
