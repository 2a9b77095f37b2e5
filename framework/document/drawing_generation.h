#pragma once
// A number that moves on whenever the problem's drawing may have changed: a new or opened problem, and
// every request to repaint the view (a tool that changes the drawing repaints what it changed). What is
// derived from the drawing for the view, such as the nodes' view positions, is trusted only while the
// number it was derived at is still current.
#include <cstdint>

namespace vh::framework {

std::uint64_t DrawingGeneration();
void NoteDrawingChanged();

}  // namespace vh::framework
