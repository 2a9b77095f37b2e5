// Wendal DEFINE: the seepage problem-definition program.
#include "definecore/product/define_program.h"
#include "platform/qt/startup/program_startup.h"
#include "seepage/define/seepage_define_shell.h"

using namespace vh::definecore;
using namespace vh::seepage;

extern const vh::StringTable g_wendal1StringTable;
extern const vh::UiResourceText g_wendal1UiResources[];
extern const int g_wendal1UiResourceCount;

// Returns the code PrepareProgram set when that call ends the program early, otherwise whatever
// RunDefineProgram returns.
int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"wendal1 [data file]", "Wendal DEFINE: defines a seepage problem and saves its data file."},
            exitCode))
        return exitCode;
    // The product is built from the traits, so the traits are declared first. Both are static and
    // so outlive RunDefineProgram, which reaches the product through the raw pointer stored in
    // program.
    static SeepageDefineShellTraits traits;
    static SeepageDefineProduct product(traits);
    DefineProgram program;
    program.strings = &g_wendal1StringTable;
    program.resources = g_wendal1UiResources;
    program.resourceCount = g_wendal1UiResourceCount;
    program.product = &product;
    return RunDefineProgram(program, argc, argv);
}
