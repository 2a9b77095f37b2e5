#pragma once
// The start-up of a DEFINE program over the shared one: the DEFINE reset of a new problem, the view
// flags of the DEFINE drawing, the recent-import list, and the first problem.
#include <string>

#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"

namespace vh::framework {
class ProductTraits;
class RecentFileList;
}  // namespace vh::framework

namespace vh::definecore {

struct DefineProgram {
    const vh::StringTable* strings = nullptr;
    const vh::UiResourceText* resources = nullptr;
    int resourceCount = 0;
    vh::framework::ProductTraits* traits = nullptr;
    // The product's part of start-up: its mouse modes, its settings from the string table.
    void (*installProduct)() = nullptr;
};

// Everything up to the message loop: the program's tables and resources, the settings, the frame with
// its view, the first problem. `dataFile` is the path given on the command line (empty for none); it is
// opened by command 3020 once the loop runs. False when the frame cannot be made.
bool StartDefineProgram(const DefineProgram& program, const std::string& dataFile);
// The message loop; returns the exit code.
int RunDefineMessageLoop();
// The last clean-up: the recent data-file list is stored, the interface ends.
void FinishDefineProgram();

// The whole run of a program from its main: the data file is the first argument, taken whole.
int RunDefineProgram(const DefineProgram& program, int argc, char** argv);

// The reset steps of the shared DEFINE modules (view settings, fonts, axes, custom colours, the
// drawing's texts, sketch objects, pictures and custom label strings) for NewProblem, the freeing of
// the problem's tables when the view is destroyed, and the DEFINE drawing's view flags and visible
// objects for the shared frame.
void InstallDefineResetSteps();
// What a new problem with the user's defaults reads them with (none: the built-in settings stand).
void SetUserDefaultsReader(int (*reader)());

vh::framework::RecentFileList& RecentImportFiles();

}  // namespace vh::definecore
