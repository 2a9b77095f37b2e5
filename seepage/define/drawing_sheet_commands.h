#pragma once

namespace vh::seepage {

// Set/Page, Set/Scale, View/Preferences, Set/Axes and Sketch/Axes of the seepage DEFINE program.

// True when the command was one of them and has run.
bool RouteDrawingSheetCommand(int commandId);

}  // namespace vh::seepage
