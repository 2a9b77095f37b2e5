#pragma once

namespace vh::framework {

// The sketch tools behind their mouse modes: lines, circles and arcs entered with clicks and a rubber
// band, texts placed and changed.

// Registers the line, circle and arc tools under the product's mode numbers with their prompts.
void RegisterSketchShapeTools(int lineMode, int linePrompt, int circleMode, int circlePrompt, int arcMode,
                              int arcPrompt);

// Resets the click counter of the tool of a mode (the start of its command).
void StartSketchShapeTool(int mode);

}  // namespace vh::framework
