#include "framework/document/drawing_generation.h"

#include <atomic>

namespace vh::framework {

namespace {
// Never reset: a value once handed out must not come back for a different drawing. A Verify/Sort run
// moves it on from its own thread.
std::atomic<std::uint64_t> g_drawingGeneration{1};
}  // namespace

std::uint64_t DrawingGeneration() {
    return g_drawingGeneration.load();
}

void NoteDrawingChanged() {
    ++g_drawingGeneration;
}

}  // namespace vh::framework
