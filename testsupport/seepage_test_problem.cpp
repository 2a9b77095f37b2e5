/*
 * Builds seepage problems in memory and turns them into the text of a data file. The rectangle
 * builder lays out nodes and elements, the draining column adds functions, boundary heads, a water
 * table and time steps to such a rectangle, and the text writer then puts out the sections in a
 * fixed order. Nodes, elements, functions and steps are numbered by their place in their vectors,
 * from 1, and the section counts come from the vector sizes. Reordering a vector therefore
 * renumbers its items, and the node numbers held by the elements have to follow.
 */
#include "testsupport/seepage_test_problem.h"

#include <fstream>

#include "platform/base/format.h"
#include "seepage/solve/engine/solver_problem.h"

using namespace vh::seepage;

namespace {

void Line(std::string& out, const std::string& text) {
    out += text;
    out += "\r\n";
}

// Writes a section of functions: the keyword with their count, then for each a header, a name line
// and its points. An empty list still gives the keyword line, with count 0.
void WriteFunctions(std::string& out, const char* keyword, const std::vector<TestFunction>& functions,
                    bool conductivity) {
    Line(out, vh::Format(" %-10s %5d", keyword, static_cast<int>(functions.size())));
    for (std::size_t f = 0; f < functions.size(); ++f) {
        // Numbered from 1, so a material that names function 1 gets the first in the list.
        const int number = static_cast<int>(f + 1);
        const int count = static_cast<int>(functions[f].size());
        if (conductivity) {
            // A conductivity header has four more fields than a water-content header, which is why
            // the caller has to say which kind it writes.
            Line(out, vh::Format(" %5d %5d %+12.4e %+12.4e %5d %+12.4e %+12.4e %5d", number, count, 0.0, 1.5,
                                 20, -100.0, 0.0, 0));
        } else {
            Line(out, vh::Format(" %5d %5d %+12.4e %+12.4e", number, count, 0.0, 1.5));
        }
        Line(out, vh::Format(" Function %d", number));
        // Four decimals in exponent form keep five significant digits: 0.1055 is written as
        // +1.0550e-01, and finer differences between points are lost.
        for (const auto& [x, y] : functions[f]) Line(out, vh::Format(" %+12.4e %+12.4e", x, y));
    }
}

}  // namespace

std::string TestProblem::DataFileText() const {
    std::string out;
    Line(out, " FILEINFO");
    Line(out, " WENDAL 4.23");
    Line(out, " TITLE");
    // Titles are padded to 80 characters, so the empty second one still fills its line.
    Line(out, vh::Format(" %-80s", "Test problem"));
    Line(out, vh::Format(" %-80s", ""));
    // Date and time are constants, so the same problem gives the same text on every run.
    Line(out, vh::Format(" %-15s", "01/02/26"));
    Line(out, vh::Format(" %-15s", "12:00:00"));
    Line(out, " ANALYSIS");
    Line(out, vh::Format(" %5d %5d %+12.4e %5d %5d ", analysisType, view, unitWeightOfWater, 1, 0));
    Line(out, " CONVERGE");
    Line(out, vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e", maxIterations, tolerancePercent, kMaxChange,
                         kRateOfChange, kMinChange));
    // The count has to match the lines that follow; a problem without time steps writes 0 and no
    // lines.
    Line(out, vh::Format(" %-10s %5d %+12.4e %+12.4e %+12.4e %+12.4e %5d %5d %5d", "TIME",
                         static_cast<int>(timeSteps.size()), 0.0, 1.0, 0.0, 1.0, 0, 1, 1));
    for (std::size_t s = 0; s < timeSteps.size(); ++s) {
        Line(out, vh::Format(" %5d %+12.4e %+12.4e %5d", static_cast<int>(s + 1), timeSteps[s].increment,
                             timeSteps[s].elapsedTime, timeSteps[s].save));
    }
    Line(out, vh::Format(" %-10s %5d", "MATERIAL", 1));
    Line(out,
         vh::Format(" %5d %5d %5d %+12.4e %+12.4e", 1, materialConductivity, materialWaterContent, 1.0, 0.0));
    WriteFunctions(out, "KFUNCTION", conductivityFunctions, true);
    WriteFunctions(out, "SFUNCTION", waterContentFunctions, false);
    Line(out, vh::Format(" %-10s %5d", "BFUNCTION", 0));
    Line(out, vh::Format(" %-10s %5d", "MFUNCTION", 0));
    Line(out, vh::Format(" %-10s %5d", "NODE", static_cast<int>(nodes.size())));
    for (std::size_t n = 0; n < nodes.size(); ++n) {
        const TestNode& node = nodes[n];
        // The last four integers run together into one six-digit field: boundary type 1 with
        // review kind 2 gives 100200. Both have to stay single digits, or the digits after them
        // shift.
        Line(out, vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e %1d%02d%1d%02d %+12.4e",
                             static_cast<int>(n + 1), node.x, node.y, 0.0, node.boundaryValue,
                             node.boundaryType, 0, node.reviewKind, 0, 0.0));
    }
    Line(out, vh::Format(" %-10s %5d", "ELEMENT", static_cast<int>(elements.size())));
    for (std::size_t e = 0; e < elements.size(); ++e) {
        // The first four corners are read without a check, so an element needs at least four
        // nodes; absent mid-side nodes are written as 0.
        const std::vector<int>& c = elements[e];
        // Mid-side nodes only where the element has them.
        const auto at = [&c](std::size_t k) { return k < c.size() ? c[k] : 0; };
        Line(out, vh::Format(" %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %5d %+12.4e %3d %3d",
                             static_cast<int>(e + 1), c[0], c[1], c[2], c[3], at(4), at(5), at(6), at(7), 1,
                             integrationOrder, 1.0, 0, 0));
    }
    Line(out, vh::Format(" %-10s %5d", "POLE", 0));
    Line(out, vh::Format(" %-10s %5d", "FLUX", static_cast<int>(fluxSections.size())));
    for (std::size_t s = 0; s < fluxSections.size(); ++s) {
        // Each section needs all four coordinates, since they are read without a check.
        const std::vector<float>& f = fluxSections[s];
        Line(out, vh::Format(" %5d %5d", static_cast<int>(s + 1), 1));
        Line(out, vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e", static_cast<int>(s + 1), f[0], f[1],
                             f[2], f[3]));
    }
    Line(out, vh::Format(" %-10s", "DENSITY"));
    // The only line written without a leading space.
    Line(out, vh::Format("%+12.4e %+12.4e", static_cast<double>(referenceConcentration),
                         static_cast<double>(relativeDensity)));
    Line(out, vh::Format(" %-10s %5d", "WATERTABLE", hasWaterTable ? 1 : 0));
    if (hasWaterTable) {
        Line(out, vh::Format(" %5d %5d %+12.4e", 1, 1, maxNegativePressureHead));
        // Two points a million units to either side at the same elevation make a level line that
        // reaches far past both ends of the mesh.
        Line(out, vh::Format(" %5d %+12.4e %+12.4e %+12.4e %+12.4e", 1, -1.0e6, waterTableElevation, 1.0e6,
                             waterTableElevation));
    }
    Line(out, vh::Format(" %-10s %5d", "qBOUNDARY", 0));
    Line(out, vh::Format(" %-10s %5d", "MATLCOLOR", 1));
    Line(out, vh::Format(" %5d %5d %5d %5d", 1, 255, 255, 128));
    return out;
}

// Both element counts must be at least 1, because the coordinates are divided by them. The mesh
// has (nx + 1)(ny + 1) nodes: 1 by 20 elements give 42.
TestProblem RectangleProblem(int nx, int ny, float length, float height) {
    TestProblem problem;
    // Columns outside and rows inside make the push order agree with RectangleNode; swapping the
    // loops would leave the elements pointing at the wrong nodes.
    for (int i = 0; i <= nx; ++i) {
        for (int j = 0; j <= ny; ++j) {
            TestNode node;
            node.x = length * static_cast<float>(i) / static_cast<float>(nx);
            node.y = height * static_cast<float>(j) / static_cast<float>(ny);
            problem.nodes.push_back(node);
        }
    }
    for (int i = 0; i < nx; ++i) {
        for (int j = 0; j < ny; ++j) {
            // Upper right, upper left, lower left, lower right. With ny = 20 the first element is
            // 23, 2, 1, 22.
            problem.elements.push_back({RectangleNode(ny, i + 1, j + 1), RectangleNode(ny, i, j + 1),
                                        RectangleNode(ny, i, j), RectangleNode(ny, i + 1, j)});
        }
    }
    return problem;
}

TestFunction ConstantFunction(float value) {
    return {{-1000.0f, value}, {0.0f, value}, {1000.0f, value}};
}

// The slope is per unit of x: 0.4 at zero with slope 0.0001 runs from 0.3 to 0.5. Where values
// must stay positive, atZero has to exceed 1000 times the size of the slope.
TestFunction LinearFunction(float atZero, float slope) {
    return {{-1000.0f, atZero - 1000.0f * slope}, {0.0f, atZero}, {1000.0f, atZero + 1000.0f * slope}};
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    // Binary mode keeps the CR LF endings from being translated on platforms that do so. A path
    // that cannot be opened gives false.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// A column 2 high and 1 wide, hydrostatic under a water table at 1, drained through its base to a head of
// 0.2. Conductivity falls tenfold per 10 kPa of suction, water content from 0.4 towards 0.1.
TestProblem DrainingColumnProblem(int steps) {
    // One element wide and twenty high, so each element is 0.1 high and rows 0 to 20 run from the
    // base to the top.
    TestProblem column = RectangleProblem(1, 20, 1.0f, 2.0f);
    column.analysisType = kTransient;
    column.maxIterations = 100;
    column.tolerancePercent = 0.001f;
    column.conductivityFunctions = {{{-100.0f, 1e-15f},
                                     {-40.0f, 1e-9f},
                                     {-30.0f, 1e-8f},
                                     {-20.0f, 1e-7f},
                                     {-10.0f, 1e-6f},
                                     {0.0f, 1e-5f},
                                     {100.0f, 1e-5f}}};
    column.waterContentFunctions = {{{-60.0f, 0.1000f},
                                     {-40.0f, 0.1001f},
                                     {-30.0f, 0.1007f},
                                     {-20.0f, 0.1055f},
                                     {-15.0f, 0.1149f},
                                     {-10.0f, 0.1406f},
                                     {-7.5f, 0.1669f},
                                     {-5.0f, 0.2104f},
                                     {-3.0f, 0.2646f},
                                     {-2.0f, 0.3011f},
                                     {-1.0f, 0.3456f},
                                     {0.0f, 0.4000f},
                                     {100.0f, 0.4f}}};
    // The default of 0 would leave the function above unreferenced by the material.
    column.materialWaterContent = 1;
    column.hasWaterTable = true;
    column.waterTableElevation = 1;
    column.maxNegativePressureHead = 100;
    for (int i = 0; i <= 1; ++i) {
        // RectangleNode counts from 1 and the vector from 0, hence the minus 1. The base nodes are
        // 1 and 22, at indices 0 and 21.
        column.nodes[RectangleNode(20, i, 0) - 1].boundaryType = 1;
        column.nodes[RectangleNode(20, i, 0) - 1].boundaryValue = 0.2f;
    }
    // The second value is the total time so far: three steps give 1e4, 2e4 and 3e4. With steps at
    // 0 the list stays empty.
    for (int s = 1; s <= steps; ++s) column.timeSteps.push_back({1e4f, 1e4f * static_cast<float>(s), 1});
    return column;
}
