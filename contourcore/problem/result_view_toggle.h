#pragma once
// A View Preferences toggle: the command of its button and menu item, the view flag it flips, and how it
// keeps its partner flag consistent.
#include "contourcore/problem/result_settings.h"

namespace vh::contourcore {

enum class ToggleRule {
    Plain,
    Objects,          // hiding the objects hides their numbers (the partner)
    Numbers,          // showing the numbers shows their objects (the partner)
    MaterialColours,  // showing material colours hides contour shading (the partner)
    ContourLines,     // showing contour lines with none generated generates the contours
    ContourShading,   // showing shading hides material colours (the partner) and generates missing bands
};

struct ResultViewToggle {
    int command;
    ResultViewFlag flag;
    ToggleRule rule;
    ResultViewFlag partner;
};

}  // namespace vh::contourcore
