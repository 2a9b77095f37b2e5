// Strova DEFINE: the stress problem-definition program.
#include "definecore/product/define_program.h"
#include "platform/qt/startup/program_startup.h"
#include "stress/define/shell/stress_define_traits.h"

using namespace vh::definecore;
using namespace vh::stress;

// Starts the stress problem definition: with the command line accepted, main ties the texts and
// the product together in a DefineProgram and lets the shared define shell run it.
extern const vh::StringTable g_strova1StringTable;
extern const vh::UiResourceText g_strova1UiResources[];
extern const int g_strova1UiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"strova1 [data file]", "Strova DEFINE: defines a stress problem and saves its data file."},
            exitCode))
        return exitCode;
    // Keep this order: the product's constructor takes the traits, and reverse destruction then
    // removes the product while its traits still exist.
    static StressDefineTraits traits;
    static StressDefineProduct product(traits);
    DefineProgram program;
    program.strings = &g_strova1StringTable;
    program.resources = g_strova1UiResources;
    program.resourceCount = g_strova1UiResourceCount;
    program.product = &product;
    return RunDefineProgram(program, argc, argv);
}
