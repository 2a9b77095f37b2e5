#pragma once
// What the View Information dialog lists for a node, an element or an element side of the thermal problem.
#include "framework/information/information_dialog.h"

namespace vh::thermal {

// The page of the object (kind of the information tools, 0-based index in range).
vh::framework::InformationPage ThermalInformationPage(int kind, int index);

}  // namespace vh::thermal
