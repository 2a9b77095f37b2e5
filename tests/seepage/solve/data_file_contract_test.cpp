// The data-file contract between the two seepage programs: a problem that the DEFINE program saved is
// loaded by the solver with every value where the DEFINE program meant it. The DEFINE side runs as its
// own process (it has its own tables of the same names) and lists the problem it wrote; the solver's
// tables are held to that list, with the solver's own readings of it: a zero-pressure node is a head at
// its elevation, a node without a boundary keeps no value, a boundary-function type is stored as base and
// option, and the water table becomes its points sorted by x.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/text_characters.h"
#include "seepage/problem/boundary_kinds.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "tests/seepage/solve/engine_test_support.h"

using namespace vh::seepage;

namespace {

using DataFileContractTest = SeepageEngineTest;

// A text of the title lines as the solver keeps it: the field as written (padded with blanks), cut.
std::string AsTheSolverKeepsIt(const std::string& text, int writtenWidth, int keptCharacters) {
    return vh::TruncateToCharacters(vh::PadToCharacters(text, writtenWidth), keptCharacters);
}

std::vector<float> Floats(std::istringstream& in, int count) {
    std::vector<float> values(static_cast<std::size_t>(count));
    for (float& v : values) in >> v;
    return values;
}

void ExpectPoints(const std::vector<SolverFunctionPoint>& points, const std::vector<float>& xy,
                  const std::string& where) {
    ASSERT_EQ(points.size() * 2, xy.size()) << where;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, xy[2 * i]) << where << " point " << i + 1;
        EXPECT_EQ(points[i].y, xy[2 * i + 1]) << where << " point " << i + 1;
    }
}

const SolverFunction& FunctionOf(int kind, int number) {
    const SolverProblem& p = g_solverProblem;
    const std::vector<SolverFunction>& table = kind == 1   ? p.conductivityFunctions
                                               : kind == 2 ? p.waterContentFunctions
                                                           : p.modifierFunctions;
    static const SolverFunction kNone;
    return number >= 1 && number <= static_cast<int>(table.size()) ? table[number - 1] : kNone;
}

void ExpectSettings(std::istringstream& in) {
    const SolverProblem& p = g_solverProblem;
    int kind = 0, view = 0, maxIterations = 0;
    in >> kind >> view;
    EXPECT_EQ(p.analysisType, kind);
    EXPECT_EQ(p.view, view);
    const std::vector<float> v1 = Floats(in, 1);
    EXPECT_EQ(p.unitWeightOfWater, v1[0]);
    in >> maxIterations;
    EXPECT_EQ(p.maxIterations, maxIterations);
    const std::vector<float> v = Floats(in, 8);
    EXPECT_EQ(p.tolerancePercent, v[0]);
    EXPECT_EQ(p.kMaxChange, v[1]);
    EXPECT_EQ(p.kRateOfChange, v[2]);
    EXPECT_EQ(p.kMinChange, v[3]);
    EXPECT_EQ(p.poleX, v[4]);
    EXPECT_EQ(p.poleY, v[5]);
    EXPECT_EQ(p.referenceConcentration, v[6]);
    EXPECT_EQ(p.relativeDensity, v[7]);
}

void ExpectFunction(std::istringstream& in) {
    int kind = 0, number = 0, type = 0, cycle = 0, count = 0;
    float fit = 0, exponent = 0;
    in >> kind >> number >> type >> cycle >> fit >> exponent >> count;
    const std::string where = "function " + std::to_string(kind) + "/" + std::to_string(number);
    const std::vector<float> xy = Floats(in, 2 * count);
    if (kind == 3) {
        const std::vector<SolverBoundaryFunction>& table = g_solverProblem.boundaryFunctions;
        ASSERT_LE(number, static_cast<int>(table.size())) << where;
        const SolverBoundaryFunction& f = table[number - 1];
        const vh::seepage::SplitBoundaryFunctionType split = vh::seepage::SplitBoundaryFunctionTypeOf(type);
        EXPECT_EQ(f.baseType, split.baseType) << where;
        EXPECT_EQ(f.optionFlag, split.option) << where;
        EXPECT_EQ(f.cycleFlag, cycle) << where;
        EXPECT_EQ(f.fitWeight, fit) << where;
        EXPECT_EQ(f.curveExponent, exponent) << where;
        ExpectPoints(f.points, xy, where);
        return;
    }
    const SolverFunction& f = FunctionOf(kind, number);
    EXPECT_EQ(f.pointCount, count) << where;
    EXPECT_EQ(f.fitWeight, fit) << where;
    EXPECT_EQ(f.curveExponent, exponent) << where;
    ExpectPoints(f.points, xy, where);
}

void ExpectNode(std::istringstream& in) {
    int number = 0, type = 0, function = 0, review = 0, modifier = 0;
    in >> number;
    const std::vector<float> v = Floats(in, 5);  // x, y, z, value, concentration
    in >> type >> function >> review >> modifier;
    const std::string where = "node " + std::to_string(number);
    ASSERT_LE(number, g_solverProblem.NodeCount()) << where;
    const SolverNode& n = g_solverProblem.nodes[number - 1];
    EXPECT_EQ(n.x, v[0]) << where;
    EXPECT_EQ(n.y, v[1]) << where;
    EXPECT_EQ(n.z, v[2]) << where;
    if (type == vh::seepage::kBoundaryNone) {
        EXPECT_EQ(n.boundaryType, 0) << where;
        EXPECT_EQ(n.boundaryValue, 0) << where;
        return;
    }
    if (type == vh::seepage::kBoundaryZeroPressure) {
        EXPECT_EQ(n.boundaryType, vh::seepage::kBoundaryHead) << where;
        EXPECT_EQ(n.boundaryValue, g_solverProblem.view == kPlanView ? v[2] : v[1]) << where;
    } else {
        EXPECT_EQ(n.boundaryType, type) << where;
        EXPECT_EQ(n.boundaryValue, v[3]) << where;
        EXPECT_EQ(n.concentration, v[4]) << where;
    }
    EXPECT_EQ(n.boundaryFunction, function) << where;
    EXPECT_EQ(n.reviewKind, review) << where;
    EXPECT_EQ(n.modifierFunction, modifier) << where;
}

void ExpectElement(std::istringstream& in) {
    int number = 0, nodes[8] = {}, material = 0, order = 0, xInfinity = 0, yInfinity = 0;
    float thickness = 0;
    in >> number;
    for (int& node : nodes) in >> node;
    in >> material >> order >> thickness >> xInfinity >> yInfinity;
    const std::string where = "element " + std::to_string(number);
    ASSERT_LE(number, g_solverProblem.ElementCount()) << where;
    const SolverElement& e = g_solverProblem.elements[number - 1];
    for (int k = 0; k < 8; ++k) EXPECT_EQ(e.nodes[k], nodes[k]) << where << " slot " << k + 1;
    EXPECT_EQ(e.material, material) << where;
    EXPECT_EQ(e.integrationOrder, order) << where;
    EXPECT_EQ(e.thickness, thickness) << where;
    EXPECT_EQ(e.infinityX, xInfinity) << where;
    EXPECT_EQ(e.infinityY, yInfinity) << where;
}

void ExpectFluxSection(std::istringstream& in) {
    int number = 0, count = 0;
    in >> number >> count;
    const std::vector<float> v = Floats(in, 4 * count);
    ASSERT_LE(number, static_cast<int>(g_solverProblem.fluxSections.size()));
    const std::vector<FluxSectionLine>& lines = g_solverProblem.fluxSections[number - 1].lines;
    ASSERT_EQ(static_cast<int>(lines.size()), count) << "flux section " << number;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(lines[i].x1, v[4 * i]);
        EXPECT_EQ(lines[i].y1, v[4 * i + 1]);
        EXPECT_EQ(lines[i].x2, v[4 * i + 2]);
        EXPECT_EQ(lines[i].y2, v[4 * i + 3]);
    }
}

// The solver follows one water-table line: its points in order of x.
void ExpectWaterTable(std::istringstream& in) {
    int number = 0, count = 0;
    float maxNegative = 0;
    in >> number >> maxNegative >> count;
    const std::vector<float> v = Floats(in, 4 * count);
    ASSERT_EQ(number, 1);
    EXPECT_EQ(g_solverProblem.maxNegativePressureHead, -std::abs(maxNegative));
    std::vector<WaterTablePoint> points;
    for (int i = 0; i < count; ++i) points.push_back({v[4 * i], v[4 * i + 1]});
    if (count > 0) points.push_back({v[4 * count - 2], v[4 * count - 1]});
    std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; });
    ASSERT_EQ(g_solverProblem.waterTable.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(g_solverProblem.waterTable[i].x, points[i].x);
        EXPECT_EQ(g_solverProblem.waterTable[i].y, points[i].y);
    }
}

void ExpectEdge(std::istringstream& in, std::size_t& next) {
    SolverEdgeBoundary expected;
    in >> expected.lowerNode >> expected.higherNode >> expected.element1 >> expected.element2 >>
        expected.unitFlux >> expected.boundaryFunction >> expected.modifierFunction;
    ASSERT_LT(next, g_solverProblem.edgeBoundaries.size());
    const SolverEdgeBoundary& e = g_solverProblem.edgeBoundaries[next++];
    EXPECT_EQ(e.lowerNode, expected.lowerNode);
    EXPECT_EQ(e.higherNode, expected.higherNode);
    EXPECT_EQ(e.element1, expected.element1);
    EXPECT_EQ(e.element2, expected.element2);
    EXPECT_EQ(e.unitFlux, expected.unitFlux);
    EXPECT_EQ(e.boundaryFunction, expected.boundaryFunction);
    EXPECT_EQ(e.modifierFunction, expected.modifierFunction);
}

TEST_F(DataFileContractTest, WhatTheDefineProgramSavesTheSolverLoadsAlike) {
#ifndef VH_DEFINE_SIDE_WRITER
    GTEST_SKIP() << "the DEFINE side is not built";
#else
    const std::string saved = WriteTempFile("contract_saved.wnd", "");
    const std::string list = WriteTempFile("contract_list.txt", "");
    const std::string command = std::string("'") + VH_DEFINE_SIDE_WRITER + "' '" + Fixture("contract.wnd") +
                                "' '" + saved + "' '" + list + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    g_solverProblem.dataFilePath = saved;
    ASSERT_EQ(LoadDataFile(), 1) << LastMessageId();
    EXPECT_TRUE(Messages().empty());

    const SolverProblem& p = g_solverProblem;
    std::ifstream in(list);
    std::size_t steps = 0, edges = 0;
    int nodes = 0, elements = 0, materials = 0, functions = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        const std::string text = line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
        SCOPED_TRACE(line);
        if (key == "settings") {
            ExpectSettings(fields);
        } else if (key == "title") {
            EXPECT_EQ(p.projectTitle, AsTheSolverKeepsIt(text, 80, 54));
        } else if (key == "comments") {
            EXPECT_EQ(p.projectComments, AsTheSolverKeepsIt(text, 80, 54));
        } else if (key == "date") {
            EXPECT_EQ(p.lastSavedDate, AsTheSolverKeepsIt(text, 15, 14));
        } else if (key == "time") {
            EXPECT_EQ(p.lastSavedTime, AsTheSolverKeepsIt(text, 15, 14));
        } else if (key == "step") {
            const std::vector<float> v = Floats(fields, 2);
            int save = 0;
            fields >> save;
            ASSERT_LT(steps, p.timeSteps.size());
            EXPECT_EQ(p.timeSteps[steps].increment, v[0]);
            EXPECT_EQ(p.timeSteps[steps].elapsedTime, v[1]);
            EXPECT_EQ(p.timeSteps[steps].saveFlag, save);
            ++steps;
        } else if (key == "material") {
            int number = 0, conductivity = 0, waterContent = 0;
            fields >> number >> conductivity >> waterContent;
            const std::vector<float> v = Floats(fields, 2);
            ASSERT_LE(number, static_cast<int>(p.materials.size()));
            const SolverMaterial& m = p.materials[number - 1];
            EXPECT_EQ(m.conductivityFunction, conductivity);
            EXPECT_EQ(m.waterContentFunction, waterContent);
            EXPECT_EQ(m.kRatio, v[0]);
            EXPECT_EQ(m.kDirection, v[1]);
            ++materials;
        } else if (key == "function") {
            ExpectFunction(fields);
            ++functions;
        } else if (key == "node") {
            ExpectNode(fields);
            ++nodes;
        } else if (key == "element") {
            ExpectElement(fields);
            ++elements;
        } else if (key == "flux") {
            ExpectFluxSection(fields);
        } else if (key == "watertable") {
            ExpectWaterTable(fields);
        } else if (key == "edge") {
            ExpectEdge(fields, edges);
        } else {
            ADD_FAILURE() << "unknown line";
        }
    }
    EXPECT_EQ(steps, static_cast<std::size_t>(p.timeStepCount));
    EXPECT_EQ(nodes, p.NodeCount());
    EXPECT_EQ(elements, p.ElementCount());
    EXPECT_EQ(materials, static_cast<int>(p.materials.size()));
    EXPECT_EQ(edges, p.edgeBoundaries.size());
    // The fixture holds something of every kind the file carries.
    EXPECT_GT(functions, 4);
    EXPECT_GT(edges, 0u);
    EXPECT_FALSE(p.waterTable.empty());
    EXPECT_FALSE(p.fluxSections.empty());
#endif
}

}  // namespace
