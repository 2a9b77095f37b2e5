/*
 * Holds the one remembered set of element properties and restores its defaults.
 */
#include "definecore/meshattributes/element_properties.h"

namespace vh::definecore {

ElementPropertySettings g_elementPropertySettings;

void ResetElementToolSettings() {
    g_elementPropertySettings = ElementPropertySettings{};
}

}  // namespace vh::definecore
