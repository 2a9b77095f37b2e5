#pragma once
// The start-up, message loop, idle processing and exit that every DEFINE and CONTOUR program shares.
// What differs per program comes in through the record below: its texts and resources, its product's
// traits and view flags, and the start-up steps of its kind and of its product.
#include <functional>
#include <string>

#include "framework/app/view_flag_table.h"
#include "framework/core/program_texts.h"
#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"

namespace vh::framework {

class ProductTraits;
class RecentFileList;

struct ProgramStart {
    const vh::StringTable* strings = nullptr;
    const vh::UiResourceText* resources = nullptr;
    int resourceCount = 0;
    ProductTraits* traits = nullptr;
    // The ids of the window title's and the save question's texts.
    ProgramTextIds textIds = {1045, 1049, 1050, 1031};
    // What the drawing shows; installed before the kind's and the product's steps run.
    ViewFlagTable viewFlags;
    // The program kind's part of start-up, once the settings and the recent-file list are read: its
    // reset steps, its own lists and hooks.
    void (*installKind)() = nullptr;
    // The product's part of start-up: its mouse modes, its settings from the string table.
    std::function<void()> installProduct;
    // The first document, once the frame, its palette and the drawing brushes exist.
    void (*startDocument)() = nullptr;
};

// Everything up to the message loop: the program's tables and resources, the settings, the frame with
// its view, the first document. `dataFile` is the path given on the command line (empty for none); it is
// opened by command 3020 once the loop runs. False when the frame cannot be made.
bool StartProgram(const ProgramStart& program, const std::string& dataFile);
// The message loop; returns the exit code.
int RunMessageLoop();
// The last clean-up: the recent data-file list is stored, the interface ends.
void FinishProgram();

// The whole run of a program from its main, `dataFile` the path its command line gives (empty for none):
// the start, the message loop and the clean-up; the loop's exit code, or 1 when the start failed.
int RunProgram(const ProgramStart& program, const std::string& dataFile);

// The idle processing: the analysis pane and the bars' fields, and the current mode's prompt when the
// mode changed. False: no more idle work.
bool ProgramOnIdle(int count);
// Runs the idle processing and the command states at once.
void RunIdleUpdates();

// The File menu's recent data files ("Recent File List"), read at start-up and stored at the end.
RecentFileList& RecentDataFiles();

}  // namespace vh::framework
