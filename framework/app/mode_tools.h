#pragma once
// The tools behind the mouse modes. A product registers one entry per mode it numbers, with the mode's
// prompt and cursor and the tool's share of the four dispatchers; the view's window procedure calls
// them. A mode without an entry has no prompt and does nothing with the mouse.
#include <functional>

namespace vh::framework {

struct ModeTool {
    int promptId = -1;  // string id shown in the status bar while the mode lasts
    int cursor = 0;     // the cursor the mode's command sets (0: the cross)
    // The prompt id when it depends on the tool's state (overrides promptId).
    std::function<int()> dynamicPrompt;
    // Pointer moved (after the pointer state was brought up to date); the key flags of the message.
    std::function<void(unsigned keys)> mouseMove;
    // Left button pressed (the view already holds the capture and g_dragActive is 1).
    std::function<void(unsigned keys)> buttonDown;
    // Left button released with g_dragActive still set (it has been cleared before the call).
    std::function<void()> buttonUp;
    // A key pressed in the view (Ctrl held or not), before the view's own keys; true when the tool took it.
    std::function<bool(unsigned key, bool ctrl)> keyDown;
    // The mode is being ended (g_currentMode is already 0): erase the tool's feedback, close its dialog.
    // True when the tool has set the mode and cursor it returns to itself (the arrow is then not shown).
    std::function<bool()> end;
};

void RegisterModeTool(int mode, ModeTool tool);
const ModeTool* FindModeTool(int mode);
void ClearModeTools();

// The string id of the current mode's prompt, or -1 when the mode has none.
int GetModePromptId();

// The zoom-in, copy, print and export selection rectangles. The selection modes act on a completed
// rectangle through the given action (g_dragStartWorld to g_dragEndWorld); without one the rectangle
// ends the mode and nothing else happens.
void RegisterTransientModeTools();
void SetSelectionRectangleAction(int mode, std::function<void()> action);

}  // namespace vh::framework
