#pragma once
// File/New: the New dialog, in which the engineer starts a new problem from the user-defined default
// settings, from the program's built-in settings or from a template (a data file opened as an untitled
// problem), and the command that runs it.
#include <string>

#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int kNewProblemDialog = 3100;
constexpr int kNewProblemList = 3100;
constexpr int kNewTemplateButton = 3;

// Results of the New dialog: Cancel, the user's defaults, the built-in settings, and from
// kNewFromFirstTemplate on the templates of the template list in order.
constexpr int kNewCancelled = 0;
constexpr int kNewFromUserDefaults = 1;
constexpr int kNewFromBuiltInSettings = 2;
constexpr int kNewFromFirstTemplate = 3;

// The two kinds of settings, then one row per template of the template list, each shown as the recent
// files are.
void FillNewProblemList(vh::Control& list);

vh::LRESULT NewProblemDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);

// File/New: the current tool ends, a modified problem is offered for saving, then the dialog's choice
// starts the new problem. A template whose file is gone is named and taken off the list.
void RunNewCommand(vh::Window* owner);

// Opens a data file as a template: read as File/Open reads it (it joins the recent files), then untitled;
// the file moves to the top of the template list. 1 when read, 0 after a message (a new untitled problem
// stands).
int OpenTemplateFile(const std::string& path);

}  // namespace vh::definecore
