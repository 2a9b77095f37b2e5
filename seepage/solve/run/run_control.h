#pragma once
// What the drivers share with the window thread while a run goes on: the Halt Iteration flag, whether the
// current step's results will be written, and the hook that enables the panel's Halt Iteration button.
#include <atomic>
#include <functional>

// Set by the panel's Halt Iteration button or a coupling master; cleared by the drivers at every pass.
extern std::atomic<int> g_seepageHaltRequested;
// 1 while the current step's results will be written (chooses the panel's halting text).
extern std::atomic<int> g_seepageStepWillBeSaved;

struct SeepageRunHooks {
    // Enables the Halt Iteration button of the progress panel; the window thread greys it on a press.
    std::function<void()> enableHaltButton;
};

// Installs the hooks; a missing member does nothing.
void SetSeepageRunHooks(SeepageRunHooks hooks);
void EnableSeepageHaltButton();
