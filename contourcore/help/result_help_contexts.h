#pragma once
// The help topics of the CONTOUR programs: F1 on a highlighted menu command, on a tool-bar button, bar or
// mode prompt, and in a dialog. Every table answers 40000 for an id it does not know. A product whose
// program numbers some topics differently passes its differences, which are consulted first.
#include <span>

#include "framework/product/help_context_table.h"

namespace vh::contourcore {

using vh::framework::HelpContextRange;

using HelpContextDifferences = std::span<const HelpContextRange>;

constexpr int kResultDefaultHelpContext = 40001;

int GetResultCommandHelpContext(int commandId, HelpContextDifferences differences = {});
int GetResultToolBarHelpContext(int id, HelpContextDifferences differences = {});
int GetResultDialogHelpContext(int dialogId, HelpContextDifferences differences = {});
// The general topic of the program's help.
int GetResultDefaultHelpContext();

}  // namespace vh::contourcore
