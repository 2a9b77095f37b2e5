/*
 * Holds the single selection state, starting unselected with Auto-Fit Page on.
 */
#include "framework/modify/selection_state.h"

namespace vh::framework {

ModifySelectionState g_modifySelection;

}  // namespace vh::framework
