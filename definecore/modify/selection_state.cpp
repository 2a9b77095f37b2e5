/*
 * Defines the single modify selection state that other code shares.
 */
#include "definecore/modify/selection_state.h"

namespace vh::definecore {

ModifySelectionState g_modifySelection;

}  // namespace vh::definecore
