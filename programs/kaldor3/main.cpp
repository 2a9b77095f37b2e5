// Kaldor CONTOUR: the thermal result-display program.
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/result_program.h"
#include "platform/qt/startup/program_startup.h"
#include "thermal/contour/thermal_contour_traits.h"

// Starts the thermal result display: when the command line is accepted, main describes the program
// in a ProgramStart and passes it to the shared result shell, which supplies the exit code.
extern const vh::StringTable g_kaldor3StringTable;
extern const vh::UiResourceText g_kaldor3UiResources[];
extern const int g_kaldor3UiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv, {"kaldor3 [data file]", "Kaldor CONTOUR: shows the results of a thermal analysis."},
            exitCode))
        return exitCode;
    static vh::thermal::ThermalContourTraits traits;
    vh::framework::ProgramStart program;
    program.strings = &g_kaldor3StringTable;
    program.resources = g_kaldor3UiResources;
    program.resourceCount = g_kaldor3UiResourceCount;
    program.traits = &traits;
    // The callback gives the result code the same object as program.traits. It needs no capture
    // because traits is static, and nothing is installed until it is called.
    program.installProduct = [] { vh::contourcore::SetResultProductTraits(&traits); };
    return vh::contourcore::RunResultProgram(program, argc, argv);
}
