#pragma once
// The whole run of a DEFINE program over the shared start-up: its tables and resources, its product,
// the DEFINE kind's reset steps and lists, and the first problem.
#include <string>

#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"

namespace vh::definecore {

class DefineProduct;

struct DefineProgram {
    const vh::StringTable* strings = nullptr;
    const vh::UiResourceText* resources = nullptr;
    int resourceCount = 0;
    // Everything of the product, installed once the settings are read (not owned).
    DefineProduct* product = nullptr;
};

// Everything up to the message loop: the program's tables and resources, the settings, the frame with
// its view, the first problem. `dataFile` is the path given on the command line (empty for none); it is
// opened by command 3020 once the loop runs. False when the product is missing or incomplete (said on
// the error output) or the frame cannot be made.
bool StartDefineProgram(const DefineProgram& program, const std::string& dataFile);
// The message loop; returns the exit code.
int RunDefineMessageLoop();
// The last clean-up: the recent data-file list is stored, the interface ends.
void FinishDefineProgram();

// The whole run of a program from its main: the data file is the first argument, taken whole. 1 when
// the program could not start.
int RunDefineProgram(const DefineProgram& program, int argc, char** argv);

}  // namespace vh::definecore
