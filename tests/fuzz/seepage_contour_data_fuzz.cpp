// Wendal CONTOUR's readers of the seepage data file: the problem for display and the time steps. Whatever
// the file, the tables they leave must hold only numbers that name records of their tables.
#include "contourcore/problem/edge_record.h"
#include "platform/base/number_parse.h"
#include "seepage/contour/seepage_problem_loading.h"
#include "seepage/contour/seepage_time_steps.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::seepage;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vh::UseCNumberFormat();
    const std::string path = WriteFuzzInput(data, size, "problem.wnd");
    vh::contourcore::ResultProblem problem;
    TimeStepsOutcome steps;
    ReadSeepageTimeSteps(problem, path, steps);
    std::vector<vh::contourcore::EdgeRecord> edges;
    std::string failed;
    ReadSeepageDataForDisplay(problem, edges, path, failed);
    for (const vh::contourcore::ResultElement& element : problem.elements) {
        if (element.number == 0) continue;
        for (const std::int32_t node : element.nodes) {
            if (node < 0 || static_cast<std::size_t>(node) > problem.nodes.size()) {
                FuzzPropertyFailed("an element names a node outside the node table");
            }
        }
        if (element.material > problem.materials.size()) {
            FuzzPropertyFailed("an element names a material outside the material table");
        }
    }
    for (const vh::contourcore::EdgeRecord& edge : edges) {
        if (edge.node1 < 1 || static_cast<std::size_t>(edge.node2) > problem.nodes.size()) {
            FuzzPropertyFailed("an edge names a node outside the node table");
        }
    }
    return 0;
}
