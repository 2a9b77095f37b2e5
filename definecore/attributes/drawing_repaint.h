#pragma once
// The attribute tools change what the drawing shows; they have the view repaint itself (nothing without
// a view, as in tests of the tables alone).
namespace vh::definecore {

void RepaintDrawing();

}  // namespace vh::definecore
