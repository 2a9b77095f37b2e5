// Bravik DEFINE: the slope problem-definition program.
#include "definecore/product/define_program.h"
#include "platform/qt/startup/program_startup.h"
#include "slope/define/imports/settings_file_import.h"
#include "slope/define/imports/slope_mesh_import.h"
#include "slope/define/shell/slope_define_product.h"

using namespace vh::definecore;
using namespace vh::slope;

// Starts the slope problem-definition program: main settles the command line first, then gathers
// the string table, the interface texts and one product object into a DefineProgram and hands it
// to the shared define shell, whose result becomes the exit code.
extern const vh::StringTable g_bravik1StringTable;
extern const vh::UiResourceText g_bravik1UiResources[];
extern const int g_bravik1UiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(argc, argv,
                            {"bravik1 [data file]",
                             "Bravik DEFINE: defines a slope stability problem and saves its data file."},
                            exitCode))
        return exitCode;
    // Static storage keeps the product alive until the process ends, as the program record holds
    // only its address. The two import functions reach the product through its constructor.
    static SlopeDefineProduct product(SlopeImportReaders{ImportSlopeMesh, ImportOrbeckFile});
    DefineProgram program;
    program.strings = &g_bravik1StringTable;
    program.resources = g_bravik1UiResources;
    program.resourceCount = g_bravik1UiResourceCount;
    program.product = &product;
    return RunDefineProgram(program, argc, argv);
}
