// Bravik CONTOUR: the slope result-display program.
#include "contourcore/shell/result_program.h"
#include "platform/qt/startup/program_startup.h"
#include "slope/contour/shell/slope_contour_traits.h"

// Starts the slope result display: after the command line is accepted, main fills a ProgramStart
// with texts, traits and an install callback and leaves the rest to the shared result shell.
extern const vh::StringTable g_bravik3StringTable;
extern const vh::UiResourceText g_bravik3UiResources[];
extern const int g_bravik3UiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv,
            {"bravik3 [data file]", "Bravik CONTOUR: shows the results of a slope stability analysis."},
            exitCode))
        return exitCode;
    static vh::slope::SlopeContourTraits traits;
    vh::framework::ProgramStart program;
    program.strings = &g_bravik3StringTable;
    program.resources = g_bravik3UiResources;
    program.resourceCount = g_bravik3UiResourceCount;
    program.traits = &traits;
    // Only stored here, not run. The lambda can name traits without capturing it because the
    // object is static; a local one would not compile.
    program.installProduct = [] { vh::slope::InstallSlopeContourProduct(traits); };
    return vh::contourcore::RunResultProgram(program, argc, argv);
}
