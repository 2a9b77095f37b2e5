// The data-file contract between the two seepage programs: a problem that the DEFINE program saved is
// loaded by the solver with every value where the DEFINE program meant it. The DEFINE side runs as its
// own process (it has its own tables of the same names) and lists the problem it wrote; the solver's
// tables are held to that list, with the solver's own readings of it: a zero-pressure node is a head at
// its elevation, a node without a boundary keeps no value, a boundary-function type is stored as base and
// option, and the water table becomes its points sorted by x.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/text_characters.h"
#include "seepage/files/boundary_kinds.h"
#include "seepage/solve/engine/data_file_loader.h"
#include "seepage/solve/engine/model_arrays.h"
#include "seepage/solve/engine/seepage_job.h"
#include "tests/seepage/solve/engine_test_support.h"
#include "testsupport/file_cuts.h"
#include "testsupport/seepage_data_fixtures.h"
#include "testsupport/whole_file.h"

using namespace vh::seepage;

namespace {

using DataFileContractTest = SeepageEngineTest;

// A text of the title lines as the solver keeps it: the field as written (padded with blanks), without
// its leading blanks (all of them for an empty text), cut.
std::string AsTheSolverKeepsIt(const std::string& text, int writtenWidth, int keptCharacters) {
    // Only the blanks in front are dropped, so blanks behind the text count in the comparison. An
    // empty text is nothing but padding, so the search returns npos, and substr(npos) would throw;
    // that case gives an empty string instead.
    const std::string written = vh::PadToCharacters(text, writtenWidth);
    const std::size_t first = written.find_first_not_of(' ');
    return vh::TruncateToCharacters(first == std::string::npos ? std::string() : written.substr(first),
                                    keptCharacters);
}

// Reads the next count numbers as float, the type the listed values are compared in. The result
// has count elements even when the line is too short: whatever could not be read is zero, so
// callers may index up to count, and a short line shows up as a failed comparison.
std::vector<float> Floats(std::istringstream& in, int count) {
    std::vector<float> values(static_cast<std::size_t>(count));
    for (float& v : values) in >> v;
    return values;
}

// The list gives points as one flat row of numbers, x and y in turn, so point 2 (i = 1) is held to
// xy[2] and xy[3]. The comparison is exact, without a tolerance.
void ExpectPoints(const std::vector<SolverFunctionPoint>& points, const std::vector<float>& xy,
                  const std::string& where) {
    // The size has to be asserted before the loop, which indexes xy by the size of points and
    // would otherwise run past its end. The assertion leaves only this helper; the caller goes on.
    ASSERT_EQ(points.size() * 2, xy.size()) << where;
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].x, xy[2 * i]) << where << " point " << i + 1;
        EXPECT_EQ(points[i].y, xy[2 * i + 1]) << where << " point " << i + 1;
    }
}

// Picks the table by the listed kind: 1 is conductivity, 2 is water content, anything else is
// modifier. Kind 3 must not come here, since boundary functions have a type of their own and
// ExpectFunction deals with them first.
const SolverFunction& FunctionOf(const SolverProblem& problem, int kind, int number) {
    const SolverProblem& p = problem;
    const std::vector<SolverFunction>& table = kind == 1   ? p.conductivityFunctions
                                               : kind == 2 ? p.waterContentFunctions
                                                           : p.modifierFunctions;
    static const SolverFunction kNone;
    return number >= 1 && number <= static_cast<int>(table.size()) ? table[number - 1] : kNone;
}

// Reads the fields strictly in the order of the line: two whole numbers, the unit weight, the
// iteration limit, then eight floats. The unit weight is read on its own because the whole number
// behind it splits the floats.
void ExpectSettings(const SolverProblem& problem, std::istringstream& in) {
    const SolverProblem& p = problem;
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

// All kinds share one line layout: seven leading fields, then the points. The type and cycle are
// compared for boundary functions (kind 3) only; for the other kinds they are read just to reach
// the fields behind them.
void ExpectFunction(const SolverProblem& problem, std::istringstream& in) {
    int kind = 0, number = 0, type = 0, cycle = 0, count = 0;
    float fit = 0, exponent = 0;
    in >> kind >> number >> type >> cycle >> fit >> exponent >> count;
    const std::string where = "function " + std::to_string(kind) + "/" + std::to_string(number);
    // Each point is two numbers, so a count of 3 takes six floats from the rest of the line.
    const std::vector<float> xy = Floats(in, 2 * count);
    if (kind == 3) {
        const std::vector<SolverBoundaryFunction>& table = problem.boundaryFunctions;
        ASSERT_LE(number, static_cast<int>(table.size())) << where;
        const SolverBoundaryFunction& f = table[number - 1];
        // The list carries the type as a single code while the solver stores two fields, so the
        // code is split here before either is compared.
        const vh::seepage::SplitBoundaryFunctionType split = vh::seepage::SplitBoundaryFunctionTypeOf(type);
        EXPECT_EQ(f.baseType, split.baseType) << where;
        EXPECT_EQ(f.optionFlag, split.option) << where;
        EXPECT_EQ(f.cycleFlag, cycle) << where;
        EXPECT_EQ(f.fitWeight, fit) << where;
        EXPECT_EQ(f.curveExponent, exponent) << where;
        ExpectPoints(f.points, xy, where);
        return;
    }
    const SolverFunction& f = FunctionOf(problem, kind, number);
    // The solver keeps the point count apart from the vector of points. This line checks the
    // stored count, and ExpectPoints below checks the vector's real size, so both have to agree
    // with the list.
    EXPECT_EQ(f.pointCount, count) << where;
    EXPECT_EQ(f.fitWeight, fit) << where;
    EXPECT_EQ(f.curveExponent, exponent) << where;
    ExpectPoints(f.points, xy, where);
}

// The node's number on the line, counted from 1, is its place in the solver's table. All ten
// fields are read before anything is compared, because what is expected of the value depends on
// the type that follows it.
void ExpectNode(const SolverProblem& problem, std::istringstream& in) {
    int number = 0, type = 0, function = 0, review = 0, modifier = 0;
    in >> number;
    const std::vector<float> v = Floats(in, 5);  // x, y, z, value, concentration
    in >> type >> function >> review >> modifier;
    const std::string where = "node " + std::to_string(number);
    ASSERT_LE(number, problem.NodeCount()) << where;
    const SolverNode& n = problem.nodes[number - 1];
    EXPECT_EQ(n.x, v[0]) << where;
    EXPECT_EQ(n.y, v[1]) << where;
    EXPECT_EQ(n.z, v[2]) << where;
    // For a node without a boundary the type and value must both be zero, whatever value the list
    // gives. The return leaves its concentration, functions and review kind out of the comparison.
    if (type == vh::seepage::kBoundaryNone) {
        EXPECT_EQ(n.boundaryType, 0) << where;
        EXPECT_EQ(n.boundaryValue, 0) << where;
        return;
    }
    // Head is pressure head plus elevation, so zero pressure leaves the elevation alone. In plan
    // view the elevation is z, otherwise y: outside plan view, a node at y = 12.5 must have the
    // value 12.5. The value on the line is not used here.
    if (type == vh::seepage::kBoundaryZeroPressure) {
        EXPECT_EQ(n.boundaryType, vh::seepage::kBoundaryHead) << where;
        EXPECT_EQ(n.boundaryValue, problem.view == kPlanView ? v[2] : v[1]) << where;
    } else {
        EXPECT_EQ(n.boundaryType, type) << where;
        EXPECT_EQ(n.boundaryValue, v[3]) << where;
        EXPECT_EQ(n.concentration, v[4]) << where;
    }
    EXPECT_EQ(n.boundaryFunction, function) << where;
    EXPECT_EQ(n.reviewKind, review) << where;
    EXPECT_EQ(n.modifierFunction, modifier) << where;
}

// An element line holds its number, eight node slots, material, integration order, thickness and
// the two infinity fields. ExpectContourAsListed relies on the same order when it picks these
// fields by position.
void ExpectElement(const SolverProblem& problem, std::istringstream& in) {
    int number = 0, nodes[8] = {}, material = 0, order = 0, xInfinity = 0, yInfinity = 0;
    float thickness = 0;
    in >> number;
    for (int& node : nodes) in >> node;
    in >> material >> order >> thickness >> xInfinity >> yInfinity;
    const std::string where = "element " + std::to_string(number);
    ASSERT_LE(number, problem.ElementCount()) << where;
    const SolverElement& e = problem.elements[number - 1];
    // All eight slots are compared one by one, so the order of the nodes around the element
    // counts, as do the slots an element with fewer nodes does not use.
    for (int k = 0; k < 8; ++k) EXPECT_EQ(e.nodes[k], nodes[k]) << where << " slot " << k + 1;
    EXPECT_EQ(e.material, material) << where;
    EXPECT_EQ(e.integrationOrder, order) << where;
    EXPECT_EQ(e.thickness, thickness) << where;
    EXPECT_EQ(e.infinityX, xInfinity) << where;
    EXPECT_EQ(e.infinityY, yInfinity) << where;
}

void ExpectFluxSection(const SolverProblem& problem, std::istringstream& in) {
    int number = 0, count = 0;
    in >> number >> count;
    // Each segment is four numbers, x1 y1 x2 y2, so segment i starts at v[4 * i]. The assertion on
    // the number of lines below keeps the loop within both vectors.
    const std::vector<float> v = Floats(in, 4 * count);
    ASSERT_LE(number, static_cast<int>(problem.fluxSections.size()));
    const std::vector<FluxSectionLine>& lines = problem.fluxSections[number - 1].lines;
    ASSERT_EQ(static_cast<int>(lines.size()), count) << "flux section " << number;
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(lines[i].x1, v[4 * i]);
        EXPECT_EQ(lines[i].y1, v[4 * i + 1]);
        EXPECT_EQ(lines[i].x2, v[4 * i + 2]);
        EXPECT_EQ(lines[i].y2, v[4 * i + 3]);
    }
}

// The solver follows one water-table line: its points in order of x.
void ExpectWaterTable(const SolverProblem& problem, std::istringstream& in) {
    // The list gives the water table as segments, the solver as points, so the expected points are
    // built here first. Only line number 1 is accepted; any other number ends the check as a
    // failure.
    int number = 0, count = 0;
    float maxNegative = 0;
    in >> number >> maxNegative >> count;
    const std::vector<float> v = Floats(in, 4 * count);
    ASSERT_EQ(number, 1);
    // The solver's limit is negative whichever sign the list uses: 5 and -5 both have to load as
    // -5.
    EXPECT_EQ(problem.maxNegativePressureHead, -std::abs(maxNegative));
    std::vector<WaterTablePoint> points;
    // Takes the start of every segment, and the next line adds the end of the last one, so count
    // segments give count + 1 points. With (0,3)-(4,2) and (4,2)-(9,1) that is (0,3), (4,2) and
    // (9,1), the last from v[6] and v[7]. Inner segment ends are not read.
    for (int i = 0; i < count; ++i) points.push_back({v[4 * i], v[4 * i + 1]});
    // With no segments the index 4 * count - 2 would be negative, so an empty water table has to
    // stay without points.
    if (count > 0) points.push_back({v[4 * count - 2], v[4 * count - 1]});
    // The sort is stable, so points with the same x keep their order along the line. The
    // comparison below goes by position, and another order of such points would fail it.
    std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.x < b.x; });
    ASSERT_EQ(problem.waterTable.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(problem.waterTable[i].x, points[i].x);
        EXPECT_EQ(problem.waterTable[i].y, points[i].y);
    }
}

// Edge lines carry no number of their own, so they are matched by position: the first line listed
// is held to the first edge boundary stored, and so on. The caller keeps next from line to line,
// and it moves on only once the entry is known to exist.
void ExpectEdge(const SolverProblem& problem, std::istringstream& in, std::size_t& next) {
    // The line is read into the solver's own record type, so every field is parsed as the type it
    // is then compared in.
    SolverEdgeBoundary expected;
    in >> expected.lowerNode >> expected.higherNode >> expected.element1 >> expected.element2 >>
        expected.unitFlux >> expected.boundaryFunction >> expected.modifierFunction;
    ASSERT_LT(next, problem.edgeBoundaries.size());
    const SolverEdgeBoundary& e = problem.edgeBoundaries[next++];
    EXPECT_EQ(e.lowerNode, expected.lowerNode);
    EXPECT_EQ(e.higherNode, expected.higherNode);
    EXPECT_EQ(e.element1, expected.element1);
    EXPECT_EQ(e.element2, expected.element2);
    EXPECT_EQ(e.unitFlux, expected.unitFlux);
    EXPECT_EQ(e.boundaryFunction, expected.boundaryFunction);
    EXPECT_EQ(e.modifierFunction, expected.modifierFunction);
}

// Holds the solver's tables to the DEFINE side's list of its problem, read up to its end (a line "end" or
// the end of the list), and counts the records listed.
struct ListedCounts {
    // Step and edge lines have no record number, so these two counts also serve as the index of
    // the next record to compare. The others are plain totals of the lines met.
    std::size_t steps = 0, edges = 0;
    int nodes = 0, elements = 0, materials = 0, functions = 0;
};

// The counts go out through a parameter because the ASSERT macros can only be used in a function
// that returns void. A failed assertion ends the reading early and leaves the counts as they were
// at that line.
void ExpectTablesAsListed(const SolverProblem& problem, std::istream& in, ListedCounts& counts) {
    const SolverProblem& p = problem;
    std::size_t& steps = counts.steps;
    std::size_t& edges = counts.edges;
    int& nodes = counts.nodes;
    int& elements = counts.elements;
    int& materials = counts.materials;
    int& functions = counts.functions;
    for (std::string line; std::getline(in, line) && line != "end";) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        // Skips the key and exactly one blank, so that blanks in front of a title survive: "title
        // Dam" gives " Dam". A line that is only a key gives an empty text. Reading the text from
        // the stream by words would lose those blanks.
        const std::string text = line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
        // Every failure below, also inside the helpers, is reported together with the listed line
        // it came from.
        SCOPED_TRACE(line);
        if (key == "settings") {
            ExpectSettings(problem, fields);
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
            // Steps are matched by position, so the index has to be checked before use: the list
            // may hold more steps than the solver loaded.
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
            ExpectFunction(problem, fields);
            ++functions;
        } else if (key == "node") {
            ExpectNode(problem, fields);
            ++nodes;
        } else if (key == "element") {
            ExpectElement(problem, fields);
            ++elements;
        } else if (key == "flux") {
            ExpectFluxSection(problem, fields);
        } else if (key == "watertable") {
            ExpectWaterTable(problem, fields);
        } else if (key == "edge") {
            ExpectEdge(problem, fields, edges);
        } else {
            // A record kind without a branch above fails the test instead of being passed over. A
            // kind newly added to the DEFINE side's list therefore needs a branch here.
            ADD_FAILURE() << "unknown line";
        }
    }
    // The loop only proves that what is listed was loaded. These totals prove the other direction,
    // that the solver holds no steps, nodes, elements, materials or edges beyond the listed ones.
    EXPECT_EQ(steps, static_cast<std::size_t>(p.timeStepCount));
    EXPECT_EQ(nodes, p.NodeCount());
    EXPECT_EQ(elements, p.ElementCount());
    EXPECT_EQ(materials, static_cast<int>(p.materials.size()));
    EXPECT_EQ(edges, p.edgeBoundaries.size());
}

TEST_F(DataFileContractTest, WhatTheDefineProgramSavesTheSolverLoadsAlike) {
#ifndef VH_DEFINE_SIDE_WRITER
    GTEST_SKIP() << "the DEFINE side is not built";
#else
    // The empty files are created first to get their paths; the side program then writes the saved
    // problem into one and its list into the other. The load and the comparison below depend on
    // that run having ended.
    const std::string saved = WriteTempFile("contract_saved.wnd", "");
    const std::string list = WriteTempFile("contract_list.txt", "");
    const std::string command = std::string("'") + VH_DEFINE_SIDE_WRITER + "' '" + Fixture("contract.wnd") +
                                "' '" + saved + "' '" + list + "'";
    // The paths stand in single quotes so that blanks in them do not split the arguments. Anything
    // but exit status 0 stops the test, since the files could then not be compared, and the
    // message shows the command to repeat by hand.
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    problem_.dataFilePath = saved;
    ASSERT_EQ(LoadDataFile(job_), 1) << LastMessageId();
    // A return of 1 is not enough: the load must not have left any message either.
    EXPECT_TRUE(Messages().empty());

    const SolverProblem& p = problem_;
    std::ifstream in(list);
    ListedCounts listed;
    ExpectTablesAsListed(problem_, in, listed);
    // The fixture holds something of every kind the file carries.
    EXPECT_GT(listed.functions, 4);
    EXPECT_GT(listed.edges, 0u);
    EXPECT_FALSE(p.waterTable.empty());
    EXPECT_FALSE(p.fluxSections.empty());
#endif
}

// The solver's problem as text, to hold one load to another.
std::string SolverTablesText(const SolverProblem& problem) {
    const SolverProblem& p = problem;
    std::ostringstream out;
    // Nine significant digits are enough to tell any two different float values apart. With the
    // default of six, two loads could differ in a value and still give the same text.
    out << std::setprecision(9);
    out << p.analysisType << ' ' << p.view << ' ' << p.unitWeightOfWater << ' ' << p.maxIterations << ' '
        << p.tolerancePercent << ' ' << p.kMaxChange << ' ' << p.kRateOfChange << ' ' << p.kMinChange << ' '
        << p.poleX << ' ' << p.poleY << ' ' << p.referenceConcentration << ' ' << p.relativeDensity << ' '
        << p.maxNegativePressureHead << '\n'
        << p.projectTitle << '|' << p.projectComments << '|' << p.lastSavedDate << '|' << p.lastSavedTime
        << '\n';
    for (const TimeStepRecord& t : p.timeSteps)
        out << "step " << t.increment << ' ' << t.elapsedTime << ' ' << t.saveFlag << '\n';
    for (const SolverMaterial& m : p.materials)
        out << "material " << m.conductivityFunction << ' ' << m.waterContentFunction << ' ' << m.kRatio
            << ' ' << m.kDirection << '\n';
    // Writes the points and ends the line, so the function records that use it must not write a
    // line end themselves.
    const auto points = [&out](const std::vector<SolverFunctionPoint>& list) {
        for (const SolverFunctionPoint& point : list) out << ' ' << point.x << ' ' << point.y;
        out << '\n';
    };
    for (const std::vector<SolverFunction>* table :
         {&p.conductivityFunctions, &p.waterContentFunctions, &p.modifierFunctions}) {
        for (const SolverFunction& f : *table) {
            out << "function " << f.pointCount << ' ' << f.fitWeight << ' ' << f.curveExponent;
            points(f.points);
        }
    }
    for (const SolverBoundaryFunction& f : p.boundaryFunctions) {
        // The text also carries values the comparison with the DEFINE list does not look at, such
        // as the end value here and the constant boundary value of the nodes, so two loads are
        // held to each other more closely than a load is to the list.
        out << "boundary function " << f.baseType << ' ' << f.optionFlag << ' ' << f.cycleFlag << ' '
            << f.endValue << ' ' << f.fitWeight << ' ' << f.curveExponent;
        points(f.points);
    }
    for (const SolverNode& n : p.nodes)
        out << "node " << n.x << ' ' << n.y << ' ' << n.z << ' ' << n.boundaryValue << ' ' << n.concentration
            << ' ' << n.constantBoundaryValue << ' ' << n.boundaryType << ' ' << n.boundaryFunction << ' '
            << n.reviewKind << ' ' << n.modifierFunction << '\n';
    for (const SolverElement& e : p.elements) {
        out << "element";
        for (const int node : e.nodes) out << ' ' << node;
        out << ' ' << e.material << ' ' << e.integrationOrder << ' ' << e.thickness << ' ' << e.infinityX
            << ' ' << e.infinityY << '\n';
    }
    for (const SolverFluxSection& f : p.fluxSections) {
        // The stored segment count is written besides the lines themselves, so a count that no
        // longer fits its lines shows as a difference too.
        out << "flux " << f.segmentCount;
        for (const FluxSectionLine& l : f.lines)
            out << ' ' << l.x1 << ' ' << l.y1 << ' ' << l.x2 << ' ' << l.y2;
        out << '\n';
    }
    for (const WaterTablePoint& w : p.waterTable) out << "water table " << w.x << ' ' << w.y << '\n';
    for (const SolverEdgeBoundary& e : p.edgeBoundaries)
        out << "edge " << e.lowerNode << ' ' << e.higherNode << ' ' << e.element1 << ' ' << e.element2 << ' '
            << e.unitFlux << ' ' << e.boundaryFunction << ' ' << e.modifierFunction << '\n';
    return out.str();
}

// A side program's answer for each length it cut a data file to: the lengths in order and, for those it
// opened, the tables it listed.
struct SideAnswers {
    // Every length tried is here, opened or refused; a length missing from the map below was
    // refused.
    std::vector<std::size_t> lengths;
    std::map<std::size_t, std::string> opened;
};

// Both side programs take the same arguments after --cuts: the file to cut, a work file, and the
// list to write. The list is read completely before the return, so a later run may reuse its path.
// A failed assertion leaves only this function, so callers have to check HasFatalFailure.
void RunSide(const std::string& program, const std::string& fixture, const std::string& work,
             const std::string& list, SideAnswers& answers) {
    const std::string command = "'" + program + "' --cuts '" + fixture + "' '" + work + "' '" + list + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(list);
    for (std::string line; std::getline(in, line);) {
        std::size_t length = 0;
        char outcome[16] = {};
        // The width of 15 leaves room for the terminating zero in the 16 characters of outcome.
        // Both fields must be found; a line such as "cut 120" stops the reading.
        ASSERT_EQ(std::sscanf(line.c_str(), "cut %zu %15s", &length, outcome), 2) << line;
        answers.lengths.push_back(length);
        if (std::string(outcome) != "opened") continue;
        // Indexing creates the entry before any line is read, so a file that opened with nothing
        // to list still counts as opened. The loop below also consumes the "end" line, leaving the
        // outer loop at the next "cut" line.
        std::string& problem = answers.opened[length];
        while (std::getline(in, line) && line != "end") problem += line + "\n";
    }
}

// The CONTOUR program's listing of the problem it opened, record by record (free slots left out).
struct ContourListing {
    std::map<std::string, std::string> texts;  // title, comments, date, time
    std::string analysis;
    std::vector<std::string> steps;
    std::map<int, std::string> materials, nodes, elements, fluxSections;
    std::map<std::pair<int, int>, std::string> edges;  // by their nodes, lower first
};

// Splits each line at its first blank into key and rest. For numbered records the rest still
// begins with the number, which the later comparison of whole rows counts on.
ContourListing ReadContourListing(const std::string& listed) {
    ContourListing c;
    std::istringstream in(listed);
    for (std::string line; std::getline(in, line);) {
        // A line without a blank gives npos: substr then takes the whole line as the key, and the
        // rest has to be set to empty separately.
        const std::size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank + 1);
        std::istringstream fields(rest);
        int number = 0;
        if (key == "title" || key == "comments" || key == "date" || key == "time") {
            c.texts[key] = rest;
        } else if (key == "analysis") {
            c.analysis = rest;
        } else if (key == "step") {
            c.steps.push_back(rest);
        } else if (key == "edge") {
            int first = 0, second = 0;
            fields >> first >> second;
            // The two nodes are put in order for the key, so an edge shown as 7 3 is found under
            // {3, 7}. The row itself keeps the order it was shown in.
            c.edges[{std::min(first, second), std::max(first, second)}] = rest;
        } else if (fields >> number && number != 0) {
            // Lines whose number is missing or 0 never get here and are dropped. The last choice
            // takes every other numbered line, so a further kind of record needs its own branch
            // before this one.
            std::map<int, std::string>* table = key == "material"  ? &c.materials
                                                : key == "node"    ? &c.nodes
                                                : key == "element" ? &c.elements
                                                                   : &c.fluxSections;
            (*table)[number] = rest;
        }
    }
    return c;
}

// Reads numbers up to the first word that is not one: "710 713 9.81 pole 1 2" gives three values.
// Record numbers become floats as well, which is exact up to 16777216.
std::vector<float> FloatsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<float> values;
    for (float v; in >> v;) values.push_back(v);
    return values;
}

// Holds the CONTOUR program's listing to the DEFINE side's list of the problem it saved, with the display's
// own readings: a zero-pressure node is shown as a head, functions and water tables are not read, the title
// lines keep their first 79 and 14 characters.
void ExpectContourAsListed(std::istream& defineList, const ContourListing& c) {
    std::size_t steps = 0;
    int materials = 0, nodes = 0, elements = 0, sections = 0, edges = 0;
    for (std::string line; std::getline(defineList, line) && line != "end";) {
        SCOPED_TRACE(line);
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        const std::string text = line.size() > key.size() ? line.substr(key.size() + 1) : std::string();
        if (key == "title" || key == "comments" || key == "date" || key == "time") {
            const std::size_t kept = key == "title" || key == "comments" ? 79 : 14;
            const auto found = c.texts.find(key);
            ASSERT_NE(found, c.texts.end());
            EXPECT_EQ(found->second, vh::TruncateToCharacters(text, static_cast<int>(kept)));
        } else if (key == "settings") {
            // Positions here follow the settings line: 0 kind, 1 view, 2 unit weight, 3 iteration
            // limit, 4 to 7 tolerance and conductivity limits, 8 and 9 the pole. That is why at
            // least ten numbers are needed.
            const std::vector<float> v = FloatsOf(text);
            ASSERT_GE(v.size(), 10u);
            const std::vector<float> shown = FloatsOf(c.analysis);  // code, view, unit weight, then the pole
            ASSERT_GE(shown.size(), 3u);
            // The display's codes: steady-state 710, transient 711; 2-dimensional 713, axisymmetric 714.
            EXPECT_EQ(shown[0], v[0] == 1 ? 710 : 711);
            EXPECT_EQ(shown[1], v[1] == 1 ? 713 : 714);
            EXPECT_EQ(shown[2], v[2]);
            // The word "pole" ends the numeric reading of the row, so the pole is looked for as
            // text instead. This works only while the CONTOUR side prints it in the same %.9g
            // form, which is exact for float values.
            EXPECT_NE(c.analysis.find(vh::Format("pole %.9g %.9g", v[8], v[9])), std::string::npos);
        } else if (key == "step") {
            ASSERT_LT(steps, c.steps.size());
            EXPECT_EQ(FloatsOf(c.steps[steps++]), FloatsOf(text));
        } else if (key == "material" || key == "element" || key == "node" || key == "flux") {
            int number = 0;
            // The number only serves to find the row. It is still part of text, so d[0] and s[0]
            // are both the record number and the rows can be compared whole.
            fields >> number;
            const std::map<int, std::string>& table = key == "material"  ? c.materials
                                                      : key == "node"    ? c.nodes
                                                      : key == "element" ? c.elements
                                                                         : c.fluxSections;
            const auto found = table.find(number);
            ASSERT_NE(found, table.end()) << "not shown";
            const std::vector<float> d = FloatsOf(text);
            const std::vector<float> s = FloatsOf(found->second);
            if (key == "material") {
                ++materials;
                // The shown row ends with the colour, which the list does not hold.
                EXPECT_EQ(FloatsOf(found->second.substr(0, found->second.rfind(' '))), d);
            } else if (key == "node") {
                ++nodes;
                // number x y z value concentration type function review modifier; shown: number x y z
                // value type function modifier review.
                ASSERT_EQ(d.size(), 10u);
                // Only the type changes for a zero-pressure node. Its value is expected as listed,
                // unlike in ExpectNode, where the solver's value becomes the elevation.
                const float type =
                    d[6] == vh::seepage::kBoundaryZeroPressure ? vh::seepage::kBoundaryHead : d[6];
                EXPECT_EQ(s, (std::vector<float>{d[0], d[1], d[2], d[3], d[4], type, d[7], d[9], d[8]}));
            } else if (key == "element") {
                ++elements;
                // The display keeps no thickness.
                ASSERT_EQ(d.size(), 14u);
                // Positions 0 to 10 are the number, eight nodes, material and integration order;
                // position 11 is the thickness and is skipped; 12 and 13 are the infinity fields.
                // The shown row therefore has 13 numbers.
                std::vector<float> expected(d.begin(), d.begin() + 11);
                expected.insert(expected.end(), d.begin() + 12, d.end());
                EXPECT_EQ(s, expected);
            } else {
                ++sections;
                // number count segments; shown: number segments.
                std::vector<float> expected = d;
                // Dropping the count loses no check: the rows are compared whole, so a missing
                // segment makes them differ in length. Two segments are listed as ten numbers and
                // shown as nine.
                expected.erase(expected.begin() + 1);
                EXPECT_EQ(s, expected);
            }
        } else if (key == "edge") {
            ++edges;
            const std::vector<float> d = FloatsOf(text);  // node1 node2 element1 element2 value functions
            ASSERT_EQ(d.size(), 7u);
            // Edges are looked up by their pair of nodes, not by position as for the solver, so
            // neither the order of the edges nor the direction of a side matters here.
            const int first = static_cast<int>(d[0]), second = static_cast<int>(d[1]);
            const auto found = c.edges.find({std::min(first, second), std::max(first, second)});
            ASSERT_NE(found, c.edges.end()) << "no boundary on the side";
            const std::vector<float> s = FloatsOf(found->second);
            // The shown row is two nodes, value, boundary function and modifier function. The two
            // elements at d[2] and d[3] are not shown, so the value is s[2] against d[4].
            ASSERT_EQ(s.size(), 5u);
            EXPECT_EQ(s[2], d[4]);
            EXPECT_EQ(s[3], d[5]);
            EXPECT_EQ(s[4], d[6]);
        }
    }
    // Checks that the display shows nothing beyond the list. Function and water-table lines
    // matched no branch above and are not counted.
    EXPECT_EQ(steps, c.steps.size());
    EXPECT_EQ(materials, static_cast<int>(c.materials.size()));
    EXPECT_EQ(nodes, static_cast<int>(c.nodes.size()));
    EXPECT_EQ(elements, static_cast<int>(c.elements.size()));
    EXPECT_EQ(sections, static_cast<int>(c.fluxSections.size()));
    EXPECT_EQ(edges, static_cast<int>(c.edges.size()));
}

// What the DEFINE program saves, Wendal CONTOUR shows: the problem it opens from the saved file is the one
// the DEFINE program listed, read its own way.
TEST_F(DataFileContractTest, WhatTheDefineProgramSavesTheContourProgramShowsAlike) {
#if !defined(VH_DEFINE_SIDE_WRITER) || !defined(VH_CONTOUR_SIDE_READER)
    GTEST_SKIP() << "the DEFINE or CONTOUR side is not built";
#else
    const std::string saved = WriteTempFile("contour_contract_saved.wnd", "");
    const std::string list = WriteTempFile("contour_contract_list.txt", "");
    const std::string command = std::string("'") + VH_DEFINE_SIDE_WRITER + "' '" + Fixture("contract.wnd") +
                                "' '" + saved + "' '" + list + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    SideAnswers contour;
    // The reader is run in its cutting mode although only the uncut file matters here: the answer
    // wanted is the one for the full length, picked out below.
    RunSide(VH_CONTOUR_SIDE_READER, saved, WriteTempFile("contour_contract_work.wnd", ""),
            WriteTempFile("contour_contract_cuts.txt", ""), contour);
    // A failed assertion in RunSide returns only from RunSide, so the test has to stop here itself
    // before using half-read answers.
    if (HasFatalFailure()) return;
    const std::size_t whole = vh::test::ReadWholeFile(saved).size();
    // Checked before the lookup below, because indexing the map with a missing length would add an
    // empty problem and hide the refusal.
    ASSERT_EQ(contour.opened.count(whole), 1u) << "refused by the CONTOUR program";
    const ContourListing shown = ReadContourListing(contour.opened[whole]);
    std::ifstream in(list);
    ExpectContourAsListed(in, shown);
    // The fixture holds something of every kind the display reads.
    EXPECT_FALSE(shown.steps.empty());
    EXPECT_FALSE(shown.fluxSections.empty());
    EXPECT_FALSE(shown.edges.empty());
#endif
}

// The three programs agree on what a complete data file is: every file of the tests and the examples, cut
// off at every line and inside lines, is refused by all, or opened by all as the problem of the whole
// file (when all the cut lost are lines no section reads). A file the solver or the CONTOUR program does
// not take whole (an older version, a problem it cannot solve) it refuses cut as well.
TEST_F(DataFileContractTest, CutOffFilesAreRefusedByEveryProgramOrOpenAsTheWhole) {
#if !defined(VH_DEFINE_SIDE_WRITER) || !defined(VH_CONTOUR_SIDE_READER)
    GTEST_SKIP() << "the DEFINE or CONTOUR side is not built";
#else
    // Both side programs share the work file and the list. They run one after the other and
    // RunSide has read the list by the time it returns, so the second run may overwrite the first
    // one's files.
    const std::string work = WriteTempFile("cut_define.wnd", "");
    const std::string list = WriteTempFile("cut_list.txt", "");
    const std::string cutPath = WriteTempFile("cut_solve.wnd", "");
    for (const std::string& fixture : vh::test::SeepageDataFileFixtures(VH_FIXTURES)) {
        SCOPED_TRACE(fixture);
        // The DEFINE side's answer for each length: empty when refused, else the problem it opened.
        SideAnswers define, contour;
        RunSide(VH_DEFINE_SIDE_WRITER, fixture, work, list, define);
        RunSide(VH_CONTOUR_SIDE_READER, fixture, work, list, contour);
        if (HasFatalFailure()) return;
        std::map<std::size_t, std::string>& defineOpened = define.opened;
        std::vector<std::size_t>& lengths = define.lengths;
        const std::string whole = vh::test::ReadWholeFile(fixture);
        // Each side program must have tried the same lengths as CutLengths gives here, plus the
        // whole file as the last one. Otherwise the answers would be looked up under lengths that
        // were never tried and would pass for refusals.
        ASSERT_EQ(lengths.size(), vh::test::CutLengths(whole).size() + 1);
        ASSERT_EQ(lengths.back(), whole.size());
        ASSERT_EQ(contour.lengths, lengths);
        // The DEFINE program has to open every fixture whole, since its answer is the measure for
        // the cuts. The solver and the CONTOUR program may refuse a whole file.
        ASSERT_EQ(defineOpened.count(whole.size()), 1u);
        const bool contourTakesWhole = contour.opened.count(whole.size()) == 1;

        problem_.dataFilePath = fixture;
        const bool solverTakesWhole = LoadDataFile(job_) == 1;
        // Taken before any cut is loaded, because the loop below replaces the problem. It is
        // compared only if the solver took the whole file.
        const std::string solverWhole = SolverTablesText(problem_);
        // Removes the full length, which was checked above, so that the loop sees real cuts only.
        lengths.pop_back();
        for (const std::size_t length : lengths) {
            const std::string cut = whole.substr(0, length);
            // The conversion to UTF-8 comes before the cut to 94 characters. The solver's message
            // is held to this same text below, so both steps must match what the solver reports.
            const std::string lastLine =
                vh::TruncateToCharacters(vh::OemToUtf8(vh::test::LastLineOf(cut)), 94);
            SCOPED_TRACE("cut to " + std::to_string(length) + " bytes, ending \"" + lastLine + "\"");
            std::filesystem::remove(cutPath);  // a file rewritten in place is flushed to the disk each time
            vh::test::WriteWholeFile(cutPath, cut);
            // Each cut starts from a fresh problem so that nothing of the load before can pass for
            // loaded data. The path has to be set after this, as the assignment replaces it too,
            // and the messages are cleared so that the count below covers this load alone.
            problem_ = SolverProblem{};
            InitializeModelArrays(job_, 0);
            InitializeModelArrays(job_, 1);
            problem_.dataFilePath = cutPath;
            Messages().clear();
            const bool solverOpened = LoadDataFile(job_) == 1;
            // Found means the DEFINE program opened this cut, and its answer decides what is
            // expected of the other two. If it opened the cut, the problem must be that of the
            // whole file.
            const auto opened = defineOpened.find(length);
            if (opened != defineOpened.end()) {
                EXPECT_EQ(opened->second, defineOpened[whole.size()]);
            }
            const auto contourOpened = contour.opened.find(length);
            // The CONTOUR program must refuse the cut if it refuses the whole file or if the
            // DEFINE program refused this cut; otherwise it must open it and list the same as for
            // the whole.
            if (!contourTakesWhole || opened == defineOpened.end()) {
                EXPECT_EQ(contourOpened, contour.opened.end()) << "opened by the CONTOUR program";
            } else {
                ASSERT_NE(contourOpened, contour.opened.end()) << "refused by the CONTOUR program";
                EXPECT_EQ(contourOpened->second, contour.opened[whole.size()]);
            }
            // The solver has three cases: a file it does not take whole must fail cut as well,
            // without a check of the message; a cut the DEFINE program opened must load as the
            // whole; any other cut must be refused with the message checked below.
            if (!solverTakesWhole) {
                EXPECT_FALSE(solverOpened);
            } else if (opened != defineOpened.end()) {
                EXPECT_TRUE(solverOpened) << LastMessageId();
                if (solverOpened) {
                    EXPECT_EQ(SolverTablesText(problem_), solverWhole);
                }
            } else {
                EXPECT_FALSE(solverOpened);
                // Asserted before the first message is read. A refused cut gives exactly one
                // message, whose extra text is the last line left in the file, so the user sees
                // where it breaks off.
                ASSERT_EQ(Messages().size(), 1u);
                EXPECT_EQ(Messages()[0].id, 1150);
                EXPECT_EQ(Messages()[0].extra, lastLine);
            }
            // Stops at the first cut that fails, also after a failed EXPECT, so that one
            // disagreement is not reported again for every further length and file.
            if (HasFailure()) return;
        }
    }
#endif
}

}  // namespace
