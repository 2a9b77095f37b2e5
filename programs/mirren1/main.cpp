// Mirren DEFINE: the transport problem-definition program.
#include "definecore/product/define_program.h"
#include "platform/qt/startup/program_startup.h"
#include "transport/define/shell/transport_define_traits.h"

using namespace vh::definecore;
using namespace vh::transport;

// Starts the transport problem definition: main stops early if PrepareProgram returns false, and
// otherwise passes texts and product to the shared define shell and returns its result.
extern const vh::StringTable g_mirren1StringTable;
extern const vh::UiResourceText g_mirren1UiResources[];
extern const int g_mirren1UiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"mirren1 [data file]",
             "Mirren DEFINE: defines a transport problem on a seepage mesh and saves its data file."},
            exitCode))
        return exitCode;
    // The product is constructed from these traits, so they are declared first; being static, both
    // objects last beyond main, and the product is destroyed before the traits.
    static TransportDefineTraits traits;
    static TransportDefineProduct product(traits);
    DefineProgram program;
    program.strings = &g_mirren1StringTable;
    program.resources = g_mirren1UiResources;
    program.resourceCount = g_mirren1UiResourceCount;
    program.product = &product;
    return RunDefineProgram(program, argc, argv);
}
