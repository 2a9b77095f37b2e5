// Mirren CONTOUR: the transport result-display program.
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/result_program.h"
#include "platform/qt/startup/program_startup.h"
#include "transport/contour/transport_contour_traits.h"

// Starts the transport result display: once the command line is accepted, main fills a
// ProgramStart and hands it to the shared result shell, whose return value ends the process.
extern const vh::StringTable g_mirren3StringTable;
extern const vh::UiResourceText g_mirren3UiResources[];
extern const int g_mirren3UiResourceCount;

int main(int argc, char** argv) {
    int exitCode = 0;
    if (!vh::PrepareProgram(
            argc, argv, {"mirren3 [data file]", "Mirren CONTOUR: shows the results of a transport analysis."},
            exitCode))
        return exitCode;
    static vh::transport::TransportContourTraits traits;
    vh::framework::ProgramStart program;
    program.strings = &g_mirren3StringTable;
    program.resources = g_mirren3UiResources;
    program.resourceCount = g_mirren3UiResourceCount;
    program.traits = &traits;
    // Stored for the shell to call, with no effect at this point. Static storage lets the lambda
    // use traits without a capture and keeps the pointer good afterwards.
    program.installProduct = [] { vh::contourcore::SetResultProductTraits(&traits); };
    return vh::contourcore::RunResultProgram(program, argc, argv);
}
