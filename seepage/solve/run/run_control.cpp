/*
 * Keeps the halt and save flags as atomics that threads can share, beside one replaceable set of
 * hooks.
 */
#include "seepage/solve/run/run_control.h"

#include <utility>

std::atomic<int> g_seepageHaltRequested{0};
std::atomic<int> g_seepageStepWillBeSaved{0};

namespace {
SeepageRunHooks g_hooks;
}

void SetSeepageRunHooks(SeepageRunHooks hooks) {
    g_hooks = std::move(hooks);
}

void EnableSeepageHaltButton() {
    if (g_hooks.enableHaltButton) g_hooks.enableHaltButton();
}
