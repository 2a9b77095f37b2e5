#pragma once
// State of the interface layer shared by its source files (not for programs).
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/commands.h"
#include "platform/ui/window.h"

namespace vh {

class Dialog;

struct UiState {
    std::unordered_map<std::uint64_t, Window*> byHandle;
    std::vector<std::unique_ptr<Window>> topLevel;
    std::vector<std::unique_ptr<Window>> destroyed;  // freed when no procedure runs
    std::uint64_t nextHandle = 1;
    int dispatchDepth = 0;
    Window* focus = nullptr;
    Window* capture = nullptr;
    Window* mainWindow = nullptr;
    std::vector<Dialog*> modal;
    // Open modeless dialogs, newest last: when one closes, the one under it takes the keys and clicks again.
    std::vector<Dialog*> modeless;
    std::unordered_map<const Window*, std::unique_ptr<FrameBars>> bars;
};

UiState& State();
// A program window under parent (a child) or owned by owner (a top-level window).
Window* CreatePlainWindow(int id, Window* parent, Window* owner, WindowProc proc, const Rect& rect,
                          LPARAM createParam);
// Forgets a window that is being destroyed in every table of the layer.
void ForgetWindow(Window& window);
// Timers of a destroyed window die with it.
void KillWindowTimers(const Window& window);

}  // namespace vh
