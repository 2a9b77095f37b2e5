#pragma once
// What the View Information dialog lists for a node, an element or an element side of the seepage problem.
#include "framework/information/information_dialog.h"

namespace vh::seepage {

// The page of the object (kind of the information tools, 0-based index in range).
vh::framework::InformationPage SeepageInformationPage(int kind, int index);

}  // namespace vh::seepage
