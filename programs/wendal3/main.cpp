// Wendal CONTOUR: the seepage result-display program.
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/result_program.h"
#include "platform/qt/startup/program_startup.h"
#include "seepage/contour/seepage_contour_traits.h"

extern const vh::StringTable g_wendal3StringTable;
extern const vh::UiResourceText g_wendal3UiResources[];
extern const int g_wendal3UiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    // A false result ends the program here, with the exit code that PrepareProgram has set.
    if (!vh::PrepareProgram(
            argc, argv, {"wendal3 [data file]", "Wendal CONTOUR: shows the results of a seepage analysis."},
            exitCode))
        return exitCode;
    // Static, so the object outlives this function's frame, and the lambda below can take its
    // address without capturing it.
    static vh::seepage::SeepageContourTraits traits;
    vh::framework::ProgramStart program;
    program.strings = &g_wendal3StringTable;
    program.resources = g_wendal3UiResources;
    program.resourceCount = g_wendal3UiResourceCount;
    program.traits = &traits;
    // Installs the same object that program.traits points to, so both routes reach one set of
    // traits.
    program.installProduct = [] { vh::contourcore::SetResultProductTraits(&traits); };
    return vh::contourcore::RunResultProgram(program, argc, argv);
}
