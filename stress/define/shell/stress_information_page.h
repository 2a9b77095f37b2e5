#pragma once
// The pages of View Information for a stress node, element and side, with the boundary values at the
// load step the drawing shows.
#include "framework/information/information_dialog.h"

namespace vh::stress {

vh::framework::InformationPage StressInformationPage(int kind, int index);

}  // namespace vh::stress
