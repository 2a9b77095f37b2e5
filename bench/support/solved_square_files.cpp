/*
 * Makes up the files of a solved seepage problem from a closed formula, with no solver run. The
 * data file comes from a test problem, and the result files take their values from HeadAt and its
 * constant gradients, so that heads, velocities, pressures and flux agree with one another. Row
 * results are not checked one by one: each sink remembers a failure and tells it in Finish.
 */
#include "bench/support/solved_square_files.h"

#include "bench/support/result_file_sink.h"
#include "framework/core/text_file.h"
#include "platform/base/fixed_row.h"
#include "seepage/files/result_file_layouts.h"
#include "testsupport/seepage_test_problem.h"

namespace vh::bench {

using namespace vh::seepage;

namespace {

constexpr float kLength = 100.0f;
constexpr float kHeight = 50.0f;
constexpr double kConductivity = 1e-5;

// Total head falls 10 across the square and 2 up it: the same velocity and gradient at every point.
double HeadAt(double x, double y) {
    // At the middle, (50, 25), this gives 110 - 5 - 1 = 104.
    return 110.0 - 10.0 * x / kLength - 2.0 * y / kHeight;
}

}  // namespace

bool WriteSolvedSquare(int side, const std::string& stem, SolvedSquareFiles& square) {
    square.dataPath = stem + ".wnd";
    square.headPath = stem + ".h00";
    TestProblem problem = RectangleProblem(side, side, kLength, kHeight);
    problem.conductivityFunctions = {ConstantFunction(static_cast<float>(kConductivity))};
    // The section runs from 1 below the square to 1 above it, so it cuts the full height.
    problem.fluxSections = {{kLength / 2, -1.0f, kLength / 2, kHeight + 1.0f}};
    if (!WriteTextFile(square.dataPath, problem.DataFileText())) return false;

    SeepageResultHeader header;
    header.title = "Test problem";
    header.savedDate = "01/02/26";
    header.savedTime = "12:00:00";
    vh::FixedRow row;
    ResultFileSink head(square.headPath);
    WriteSeepageResultHead(head, header, SeepageResultKind::Head);
    for (std::size_t n = 0; n < problem.nodes.size(); ++n) {
        const TestNode& node = problem.nodes[n];
        head.Line(SeepageHeadRow(row, static_cast<int>(n + 1), HeadAt(node.x, node.y), 0.0, 0.0));
    }
    const double gx = 10.0 / kLength, gy = 2.0 / kHeight;
    ResultFileSink velocity(stem + ".v00"), material(stem + ".m00");
    WriteSeepageResultHead(velocity, header, SeepageResultKind::Velocity);
    WriteSeepageResultHead(material, header, SeepageResultKind::Material);
    const double h = kLength / side, v = kHeight / side;
    for (int e = 0; e < static_cast<int>(problem.elements.size()); ++e) {
        // Elements are counted up each column, then across. With side 4, e = 5 is column 1, row 1,
        // its centre at (37.5, 18.75). The division e / side must stay in integers.
        const double x = (e / side + 0.5) * h, y = (e % side + 0.5) * v;
        // Total head less elevation: 105.5 - 18.75 = 86.75 at that centre, then scaled to
        // pressure. All four Gauss points share the centre's value.
        const double pressure = (HeadAt(x, y) - y) * 9.807;
        for (int g = 1; g <= 4; ++g) {
            velocity.Line(
                SeepageGaussPointRow(row, e + 1, g, kConductivity * gx, kConductivity * gy, gx, gy));
            material.Line(SeepageGaussPointRow(row, e + 1, g, pressure, kConductivity, 0.0, 0.3));
        }
    }
    ResultFileSink flux(stem + ".f00");
    WriteSeepageResultHead(flux, header, SeepageResultKind::Flux);
    // 1e-5 x 0.1 x 50 = 5e-5 through the whole section, shared equally by its side elements below.
    const float q = static_cast<float>(kConductivity * gx * kHeight);
    WriteSeepageFluxSummary(flux, 1, q, 0.0f, 0.0f);
    WriteSeepageFluxElementTitles(flux);
    for (int j = 0; j < side; ++j) {
        // The column at or just right of the middle: elements 9 to 12 for side 4, 11 to 15 for
        // side 5.
        flux.Line(SeepageFluxElementRow(row, 1, (side / 2) * side + j + 1, q / side, 0.0f, 0.0f));
    }
    // Stops at the first failure; the remaining sinks are then released by their destructors.
    return head.Finish() && velocity.Finish() && material.Finish() && flux.Finish();
}

}  // namespace vh::bench
