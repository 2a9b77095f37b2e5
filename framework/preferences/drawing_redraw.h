#pragma once
// What a dialog that changed the drawing's settings does on OK before it closes.

namespace vh::framework {

// After a dialog changed what the drawing shows: the axes built again under the wait cursor when
// `rebuildAxes`, the view redrawn and the drawing marked modified.
void RedrawChangedDrawing(bool rebuildAxes);

}  // namespace vh::framework
