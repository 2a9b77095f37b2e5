#include "platform/ui/pointer_steps.h"

#include <cstdint>
#include <utility>

#include "platform/ui/window.h"

namespace vh {

namespace {

// By handle: the window may be destroyed while a script still runs.
std::uint64_t g_target = 0;
PointerStepMap g_toClient;

}  // namespace

void SetPointerStepTarget(Window* window, PointerStepMap toClient) {
    g_target = window ? window->Handle() : 0;
    g_toClient = window ? std::move(toClient) : PointerStepMap{};
}

Window* PointerStepTarget() {
    Window* window = g_target ? FindWindowByHandle(g_target) : nullptr;
    return window && !window->IsDestroyed() ? window : nullptr;
}

Point PointerStepPosition(double x, double y) {
    return g_toClient ? g_toClient(x, y) : Point{static_cast<int>(x), static_cast<int>(y)};
}

}  // namespace vh
