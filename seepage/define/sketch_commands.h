#pragma once

namespace vh::seepage {

// The Sketch menu's text, line, circle and arc tools and Modify Text, in the seepage DEFINE program.

// Registers the sketch tools under the program's mode numbers.
void RegisterSeepageSketchTools();

// Routes a sketch command; false for any other command.
bool RouteSketchCommand(int commandId);

}  // namespace vh::seepage
