// The slope solver's readers of the seepage and stress programs' result files, on a fixed mesh of every
// element kind: the first byte picks the reader (head file, pore-pressure file, stress file), the rest is
// the file. A file it takes must leave tables of the mesh's sizes, and the values at points must be found
// without reading outside them.
#include <string_view>

#include "platform/base/number_parse.h"
#include "slope/solve/porepressure/mesh_point_values.h"
#include "slope/solve/porepressure/seepage_head_file.h"
#include "slope/solve/porepressure/stress_result_files.h"
#include "tests/fuzz/fuzz_input.h"

using namespace vh::slope;

namespace {

class SilentSink : public SlopeMessageSink {
  public:
    void ShowMessage(int, std::string_view) override {}
    void ShowBox(std::string_view, std::string_view) override {}
};

// Two 4-node quadrilaterals with 4 points, triangles with 3 and 1 points, an 8-node quadrilateral with 9.
SlopeSolverProblem Mesh() {
    SlopeSolverProblem p;
    p.waterUnitWeight = 9.81f;
    p.nodes = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1},    {2, 1},    {0.5f, 2}, {1.5f, 2},
               {4, 1}, {3, 1}, {3, 0}, {4, 0}, {3.5f, 1}, {3, 0.5f}, {3.5f, 0}, {4, 0.5f}};
    p.elements = {{{5, 4, 1, 2, 0, 0, 0, 0}, 4},
                  {{6, 5, 2, 3, 0, 0, 0, 0}, 4},
                  {{4, 5, 7, 0, 0, 0, 0, 0}, 3},
                  {{5, 6, 8, 0, 0, 0, 0, 0}, 1},
                  {{9, 10, 11, 12, 13, 14, 15, 16}, 9}};
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    vh::UseCNumberFormat();
    SilentSink sink;
    SlopeSolverProblem problem = Mesh();
    const std::string path = WriteFuzzInput(data + 1, size - 1, "result.x01");
    const int reader = data[0] % 3;
    int loaded = 0;
    if (reader == 0) loaded = LoadSeepageHeadFile(problem, path, sink);
    if (reader == 1) loaded = LoadStressPorePressureFile(problem, path, sink);
    if (reader == 2) loaded = LoadStressFile(problem, path, sink);
    if (loaded != 1) return 0;
    const std::size_t nodes = problem.nodes.size();
    if (reader < 2 && problem.nodePorePressures.size() != nodes)
        FuzzPropertyFailed("pore pressures not per node");
    if (reader == 2 && problem.nodeStresses.size() != nodes) FuzzPropertyFailed("stresses not per node");
    if (reader > 0 && problem.gaussPointTotal != 21) FuzzPropertyFailed("points not numbered over the mesh");
    for (const auto& [x, y] : {std::pair{0.5f, 0.5f}, {1.2f, 1.5f}, {3.3f, 0.7f}, {-2.0f, 9.0f}}) {
        MeshPorePressureAt(problem, x, y, sink);
        MeshStressesAt(problem, x, y, sink);
    }
    return 0;
}
