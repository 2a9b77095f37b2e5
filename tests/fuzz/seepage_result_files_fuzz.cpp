// Wendal CONTOUR's readers of the solver's result files on a fixed mesh of every element kind: the first
// byte picks the file (head, velocity, material, flux), the rest is the file. Whatever the file, the
// readers must stay inside the tables, and a step they take must leave one value per node; the single
// step's vectors and flux totals, as an open reads them, likewise.
#include <string_view>

#include "contourcore/fieldtables/result_field_tables.h"
#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_problem_loader.h"
#include "seepage/contour/seepage_step_results.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/fuzz_result_mesh.h"

using namespace vh::seepage;
using vh::contourcore::ResultElement;
using vh::contourcore::ResultProblem;

namespace {

ResultProblem Mesh(const std::string& headPath) {
    ResultProblem p = FuzzResultMesh(headPath);
    p.materials[0].reals[0] = 2.0f;
    p.unitWeightOfWater = 9.81f;
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vh::UseCNumberFormat();
    static const char kLetters[] = {'h', 'v', 'm', 'f'};
    const char letter = kLetters[data[0] % 4];
    const std::string path = WriteFuzzInput(data + 1, size - 1, std::string("result.") + letter + "01");
    ResultProblem problem = Mesh(path.substr(0, path.size() - 3) + "h01");
    StepLoadOutcome outcome;
    const int flags = letter == 'h'   ? kStepHeadFile
                      : letter == 'v' ? kStepVelocityFile
                      : letter == 'm' ? kStepMaterialFile
                                      : kStepFluxFile;
    const int loaded = LoadSeepageStep(problem, 0, flags, outcome);
    if (loaded == 1 && FieldOf(problem).nodeValues.size() != problem.nodes.size()) {
        FuzzPropertyFailed("a loaded step has one value block per node");
    }
    if (loaded == 0 && outcome.failedFile == 0) FuzzPropertyFailed("a failed load names its file");
    for (int quantity = 0; quantity < 12; ++quantity) {
        float min = 0, max = 0;
        ComputeSeepageNodeValues(problem, quantity, true, min, max);
    }
    if (letter == 'v' || letter == 'f') {
        // Nobody answers the failure messages.
        static const auto quiet =
            vh::SetMessageBoxHandler([](vh::Window*, const std::string&, const std::string&, unsigned style) {
                return vh::DefaultMessageBoxAnswer(style);
            });
        (void)quiet;
        ResultProblem shown = Mesh(path.substr(0, path.size() - 3) + "h01");
        SeepageProblemLoader loader;
        const int read = loader.LoadSingleStepVectorFluxFiles(shown);
        for (const ResultElement& e : shown.elements) {
            if (read == 1 && e.vectorMagnitude < 0)
                FuzzPropertyFailed("an element vector has no negative length");
        }
    }
    return 0;
}
