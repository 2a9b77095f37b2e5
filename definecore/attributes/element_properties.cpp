/*
 * Holds the element tool's settings and returns them, together with the infinite-element settings,
 * to their declared defaults.
 */
#include "definecore/attributes/element_properties.h"

#include "definecore/attributes/infinite_elements.h"

namespace vh::definecore {

ElementPropertySettings g_elementPropertySettings;

void ResetElementToolSettings() {
    g_elementPropertySettings = ElementPropertySettings{};
    g_infiniteElementSettings = InfiniteElementSettings{};
}

}  // namespace vh::definecore
