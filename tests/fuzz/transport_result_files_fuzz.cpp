// The transport CONTOUR program's readers of the solver's result files on a fixed mesh of every element
// kind: the first byte picks the file (concentration, Peclet and Courant, mass, dispersion, particle
// velocity, mass flux, particles), the rest is the file. Whatever the file, the readers must stay inside
// the tables, a step they take must leave one value block per node and one mass record per element, the
// paths must hold no particle the problem lacks, and a failure must name its file.
#include <string_view>

#include "contourcore/fieldtables/result_field_tables.h"
#include "framework/core/data_file_path.h"
#include "platform/base/number_parse.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_result_mesh.h"
#include "transport/contour/transport_step_results.h"

using namespace vh::transport;
using vh::contourcore::ResultProblem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vh::UseCNumberFormat();
    AnswerMessageBoxesSilently();
    static const char kLetters[] = {'c', 'n', 'b', 'k', 'a', 'q', 'p'};
    const int kind = data[0] % 7;
    const std::string path =
        WriteFuzzInput(data + 1, size - 1, std::string("plume.") + kLetters[kind] + "01");
    const std::string stem = path.substr(0, path.size() - 3);
    const bool particles = kLetters[kind] == 'a' || kLetters[kind] == 'p';

    ResultProblem problem = FuzzResultMesh(stem + (particles ? "p01" : "c01"));
    problem.unitWeightOfWater = 9.81f;
    FieldOf(problem).timeSteps.resize(1);
    TransportDisplay display;
    display.kind = particles ? TransportDisplayKind::Particle : TransportDisplayKind::Concentration;
    display.particleCount = 2;
    display.shadingRegions = {{1, 2}, {2, 5}};
    StepLoadOutcome outcome;
    const int loaded = LoadTransportStep(problem, display, 0, kAllTransportStepFiles, outcome);
    if (loaded == 1 && FieldOf(problem).nodeValues.size() != problem.nodes.size())
        FuzzPropertyFailed("a loaded step has one value block per node");
    if (loaded == 1 && (FieldOf(problem).stepFilesRead & kStepMassFile) &&
        display.elementMasses.size() != problem.elements.size()) {
        FuzzPropertyFailed("a loaded mass file has one mass record per element");
    }
    if (loaded == 0 && outcome.failedFile == 0) FuzzPropertyFailed("a failed load names its file");
    for (int quantity = 0; quantity < 19; ++quantity) {
        float min = 0, max = 0;
        ComputeConcentrationNodeValues(problem, quantity, true, min, max);
        ComputeParticleNodeValues(problem, quantity, true, min, max);
    }

    ResultProblem selected = FuzzResultMesh(stem + (particles ? "p01" : "c01"));
    FieldOf(selected).timeSteps.resize(1);
    vh::framework::SetDataFilePath(stem + "mrn");
    StepLoadOutcome selectedOutcome;
    const int chosen = LoadTransportSelectedSteps(selected, display, true, selectedOutcome);
    if (chosen == 0 && selectedOutcome.failedFile == 0)
        FuzzPropertyFailed("a failed load of the chosen steps names its file");
    if (chosen == 1 && particles) {
        if (display.paths.size() != 2) FuzzPropertyFailed("the paths are the problem's particles");
        for (const ParticleShadingRegion& r : display.shadingRegions) {
            if (r.firstParticle > 2 || r.secondParticle > 2) FuzzPropertyFailed("a band names a particle");
        }
    }
    TransportLargestVector largest;
    StepLoadOutcome singleOutcome;
    if (LoadTransportSingleStepFiles(selected, display, 1.0, 2.0, largest, singleOutcome) == 0 &&
        singleOutcome.failedFile == 0) {
        FuzzPropertyFailed("a failed single-step load names its file");
    }
    return 0;
}
