// Wendal CONTOUR's readers of the solver's result files on a fixed mesh of every element kind: the first
// byte picks the file (head, velocity, material, flux), the rest is the file. Whatever the file, the
// readers must stay inside the tables, and a step they take must leave one value per node; the single
// step's vectors and flux totals, as an open reads them, likewise.
#include <string_view>

#include "platform/base/message_box.h"
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_problem_loader.h"
#include "seepage/contour/seepage_step_results.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::seepage;
using vh::contourcore::ResultElement;
using vh::contourcore::ResultNode;
using vh::contourcore::ResultProblem;

namespace {

// Quadrilaterals of 4 and 9 points, triangles of 3 and 1, an eight-node quadrilateral, a free slot, an
// element of a hidden material.
ResultProblem Mesh(const std::string& headPath) {
    ResultProblem p;
    const float xy[][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1},    {2, 1},    {0.5f, 2}, {1.5f, 2},
                           {4, 1}, {3, 1}, {3, 0}, {4, 0}, {3.5f, 1}, {3, 0.5f}, {3.5f, 0}, {4, 0.5f}};
    for (const auto& c : xy) p.nodes.push_back(ResultNode{static_cast<int>(p.nodes.size() + 1), c[0], c[1]});
    p.elements = {ResultElement{1, {5, 4, 1, 2}, 0, 0, 1, 4},
                  ResultElement{2, {6, 5, 2, 3}, 0, 0, 1, 9},
                  ResultElement{3, {4, 5, 7}, 0, 0, 1, 3},
                  ResultElement{4, {5, 6, 8}, 0, 0, 2, 1},
                  ResultElement{},
                  ResultElement{6, {9, 10, 11, 12, 13, 14, 15, 16}, 0, 0, 1, 9}};
    p.materials.resize(2);
    p.materials[0].model = 1;
    p.materials[0].reals[0] = 2.0f;
    p.materials[1].model = 1;
    p.materials[1].hidden = 1;
    p.unitWeightOfWater = 9.81f;
    p.steps.push_back({headPath, 0.0f, 1});
    p.fluxSections.resize(3);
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
    if (loaded == 1 && problem.nodeValues.size() != problem.nodes.size()) {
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
