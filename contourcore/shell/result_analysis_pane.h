#pragma once
// The status bar's analysis pane of a CONTOUR program: the steps being viewed.
#include <string>

namespace vh::contourcore {

// "Step: " with "(none)" when no step is selected or no problem is named, else the first selected step
// ("(init)" for the initial state) and, with several, "..." and the last one. A named steady-state
// problem shows "Steady-State" alone.
std::string ResultAnalysisPaneText();

}  // namespace vh::contourcore
