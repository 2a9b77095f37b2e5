#include "definecore/problem/drawing_generation.h"

namespace vh::definecore {

namespace {
// Never reset: a value once handed out must not come back for a different drawing.
std::uint64_t g_drawingGeneration = 1;
}  // namespace

std::uint64_t DrawingGeneration() {
    return g_drawingGeneration;
}

void NoteDrawingChanged() {
    ++g_drawingGeneration;
}

}  // namespace vh::definecore
