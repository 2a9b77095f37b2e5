// Kaldor DEFINE: the thermal problem-definition program.
#include "definecore/product/define_program.h"
#include "platform/qt/startup/program_startup.h"
#include "thermal/define/shell/thermal_define_traits.h"

using namespace vh::definecore;
using namespace vh::thermal;

// Starts the thermal problem definition: once the command line is accepted, main joins the
// program's texts and its product in a DefineProgram and returns what the shared define shell
// returns.
extern const vh::StringTable g_kaldor1StringTable;
extern const vh::UiResourceText g_kaldor1UiResources[];
extern const int g_kaldor1UiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"kaldor1 [data file]", "Kaldor DEFINE: defines a thermal problem and saves its data file."},
            exitCode))
        return exitCode;
    // Must stand before the product, which is constructed from it. Statics are destroyed in
    // reverse order, so the traits also outlive the product.
    static ThermalDefineTraits traits;
    static ThermalDefineProduct product(traits);
    DefineProgram program;
    program.strings = &g_kaldor1StringTable;
    program.resources = g_kaldor1UiResources;
    program.resourceCount = g_kaldor1UiResourceCount;
    program.product = &product;
    return RunDefineProgram(program, argc, argv);
}
