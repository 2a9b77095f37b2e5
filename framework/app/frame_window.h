#pragma once
// The program's frame: its bars and status panes, its placement and bar state kept in the
// settings, the analysis pane, and closing.
#include <functional>

#include "platform/ui/window.h"

namespace vh::framework {

// The resources of the frame (menu and accelerators 2; the bars in the order they are shown).
constexpr int kFrameMenu = 2;
constexpr int kFrameAccelerators = 2;

struct FrameOptions {
    bool toolTips = true;      // "General"/"ToolTips"
    bool analysisPane = true;  // "General"/"AnalysisPane"
};
extern FrameOptions g_frameOptions;

// A tool bar of the program's own, made after the shared bars and docked beside the mode bar on its row;
// its state is kept with theirs. Called before the frame is created.
void AddProgramToolBar(int toolBarId);
bool IsProgramToolBar(int toolBarId);

// Creates the frame with its bars and the drawing view inside it. Null when a resource is missing.
vh::Window* CreateFrame();

// Shows the frame at start-up: with a saved placement, at that place (a minimised one restored) and with
// the saved bar state; without one, as the show command asks.
void ShowWithSavedPlacement(unsigned showCommand);

// The analysis pane's text, or an empty pane when the option is off.
void UpdateAnalysisPane();

// Answers whether the program may end: the save question when the problem is modified.
bool OnQueryEndSession();

// The save question's Yes: saves the problem (1) or fails (0). Until the file chain is installed a Yes
// cannot save and keeps the program running.
void SetSaveProblemHandler(std::function<int()> handler);
// "Save current changes": 1 to go on (saved, or No), 0 to stop (Cancel, or the save failed).
int ConfirmSaveChanges();

// What a close writes before it asks to save changes (the recent-import list), so that it is written
// even when the close is then cancelled.
void SetCloseHook(std::function<void()> hook);

}  // namespace vh::framework
