// The stress display's reading of a problem: the data file (sections read by their counts, rows in order,
// elements naming what the file holds, cut-off and non-finite files refused) and the step files of a
// 2 x 2 mesh of four-point quadrilaterals written here with known values: node averages, inactive
// elements, missing files, the reference step subtracted, yield marks in region order, the quantities.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/regions/integration_outlines.h"
#include "contourcore/results/gauss_point_block.h"
#include "framework/page/page_state.h"
#include "platform/base/fixed_row.h"
#include "platform/base/format.h"
#include "platform/base/number_parse.h"
#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/recording_dc.h"
#include "stress/contour/stress_data_reading.h"
#include "stress/contour/stress_displacement_drawing.h"
#include "stress/contour/stress_drawing_extents.h"
#include "stress/contour/stress_information_rows.h"
#include "stress/contour/stress_node_conditions.h"
#include "stress/contour/stress_quantities.h"
#include "stress/contour/stress_side_drawing.h"
#include "stress/contour/stress_step_results.h"
#include "stress/contour/stress_time_steps.h"
#include "stress/contour/stress_yield_drawing.h"
#include "stress/files/stress_result_layouts.h"
#include "stress/symbols/stress_symbols.h"
#include "testsupport/file_cuts.h"
#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

using namespace vh::stress;
using vh::contourcore::ResultNodeValues;
using vh::contourcore::ResultProblem;
using vh::contourcore::StepFileRecord;

namespace {

// Ends in a slash, so a file's name is joined on directly. The contour column of the later tests
// lies in another fixture folder, and those tests build its path themselves.
const std::string kFixtures = std::string(VH_FIXTURES) + "/stress/define/";

// Nodes 1-9 row by row on a 2 x 2 grid of unit squares; elements 1 (nodes 1 2 5 4), 2 (2 3 6 5), 3 (4 5 8 7),
// 4 (5 6 9 8); element 4 is filled at step 2. Steps 1 to 3, each saved at its number as time.
std::string MeshFile(const std::string& between = "") {
    // The text is put together section by section in the order the reader meets them. `between`
    // goes in after the materials and ahead of the function sections, and the text ends with a
    // complete line, so a caller can append a further section to the result.
    std::string s = " FILEINFO\n STROVA 4.23\n TITLE\n Square\n\n 01/01/26\n 10:00:00\n ANALYSIS\n";
    s += "     1     1 +9.8070e+000     1     0     0\n";
    s += " CONVERGE       2\n    15 +5.0000e-001 +1.0000e+000\n";
    s += " TIME           3 +0.0000e+000 +1.0000e+000 +0.0000e+000 +1.0000e+000     3     1     1\n";
    // Each row holds number, increment, elapsed time and save mark, so row 3 reads 3, 1, 3.0, 1.
    // The damaged-file cases search for these exact characters; a change of widths here must be
    // made there too.
    for (int k = 1; k <= 3; ++k)
        s += vh::Format("    %2d +1.0000e+000 %+.4e     1\n", k, static_cast<double>(k));
    s += " MATERIAL       1\n";
    // One material of three lines. The refusal cases find the joint between its first and second
    // line by the text of the last number of one and the first of the other, so both values matter
    // beyond this function.
    s += "     1     1     1     0     0     0 +2.0000e+001 +5.0000e-001 +0.0000e+000\n";
    s += " +1.0000e+004 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    s += " +3.0000e-001 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +0.0000e+000\n";
    s += between;
    s += " BCFUNCTION     0\n ACFUNCTION     0\n HFUNCTION      0\n BFUNCTION      0\n";
    s += " NODE           9\n";
    for (int n = 1; n <= 9; ++n) {
        StressNodeRow row;
        row.number = n;
        // Remainder and integer division turn the number into column and row: node 6 gives x = 5 %
        // 3 = 2 and y = 5 / 3 = 1.
        row.x = static_cast<float>((n - 1) % 3);
        row.y = static_cast<float>((n - 1) / 3);
        s += FormatStressNode(row) + "\n";
    }
    s += " ELEMENT        4\n";
    // The corners run counter-clockwise from the lower left: element 1 goes (0,0), (1,0), (1,1),
    // (0,1).
    const int corners[4][4] = {{1, 2, 5, 4}, {2, 3, 6, 5}, {4, 5, 8, 7}, {5, 6, 9, 8}};
    for (int e = 0; e < 4; ++e) {
        StressElementRow row;
        row.number = e + 1;
        for (int k = 0; k < 4; ++k) row.nodes[k] = corners[e][k];
        row.material = 1;
        row.integrationOrder = 4;
        row.thickness = 1;
        // Only the fourth element, index 3, gets a fill step. PointFile leaves the same element
        // out before step 2, and the two must stay in agreement.
        row.fillStep = e == 3 ? 2 : 0;
        s += FormatStressElement(row) + "\n";
    }
    return s + " POLE           0\n WATERTABLE     0\n MATLCOLOR      1\n     1   255   128   128\n";
}

// The head lines of a result file for one step. The elapsed time equals the step number, as in
// MeshFile's time rows, so a loaded step can be checked against either.
std::string Head(StressResultKind kind, int step) {
    StressResultHeader header;
    header.titles[0] = "Square";
    header.step = step;
    header.elapsedTime = step;
    std::string s;
    for (const std::string& line : StressResultHeadLines(header, kind, false)) s += line + "\n";
    return s;
}

// Element e's points all hold `values(e)`; only the elements present at the step are written.
template <typename Row>
std::string PointFile(StressResultKind kind, int step, Row row) {
    // The rows go element by element and point by point, which is the order the loader insists on.
    // Step 1 gives 3 elements of 4 points, 12 rows; from step 2 on there are 16.
    std::string s = Head(kind, step);
    for (int e = 1; e <= 4; ++e) {
        if (e == 4 && step < 2) continue;
        for (int p = 1; p <= 4; ++p) s += row(e, p) + "\n";
    }
    return s;
}

// Writes a small problem with known values into a folder of its own and reads it back. A test
// calls WriteStep for the steps it needs, then Open to read the mesh and choose the step, and then
// a loader with step index 0. GoogleTest makes a new fixture object for each test, so the tables
// start empty every time.
class StressContourLoad : public ::testing::Test {
  protected:
    // The number format is set before a test writes or reads anything, because the mesh text mixes
    // literals with a decimal point and numbers formatted at run time.
    void SetUp() override {
        vh::UseCNumberFormat();
        folder_ = vh::test::MakeTestFolder("stress_contour_");
    }
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    // Tests write the same name again and again in their loops, so a write has to replace the
    // whole earlier content; a remainder of a longer text would spoil the cut-off cases.
    void Write(const std::string& name, const std::string& text) {
        vh::test::WriteWholeFile(Path(name), text);
    }

    // The step's files: displacements (node n moves n * step / 1000 down), stresses (element e:
    // sx = 10 e step, sy = 100 e step, sz = 5 step, txy = e), pore pressures (2 step), element states
    // (element 1 yielded at its point 3); no strain file.
    void WriteStep(int step) {
        // `row` is one buffer used for all the rows of the step, also by the lambdas below, which
        // hold it by reference. Each formatted row is therefore turned into a string of its own
        // before the next one is made.
        std::string d = Head(StressResultKind::Displacement, step);
        vh::FixedRow row;
        for (int n = 1; n <= 9; ++n) {
            StressNodeResultRow values;
            values.node = n;
            // Growing with both node and step makes differences easy to tell: node 9 stands at
            // -0.009 at step 1 and at -0.018 at step 2. The force acts at node 1 alone.
            values.displacementY = -0.001f * n * step;
            values.forceY = n == 1 ? 7.0f * step : 0.0f;
            d += std::string(FormatStressNodeResultRow(row, values)) + "\n";
        }
        for (const std::string& line : StressPressureBoundaryHeadLines(0)) d += line + "\n";
        Write(vh::Format("sq.d%02d", step), d);
        // Element 3 at step 1 has sx 30, sy 300, sz 5 and txy 3. The shear does not depend on the
        // step, so when a reference step is subtracted, what remains of it at a node comes solely
        // from a change in the elements averaged there.
        Write(vh::Format("sq.s%02d", step), PointFile(StressResultKind::Stress, step, [&](int e, int p) {
                  return std::string(vh::framework::FormatPointTensorRow(row, e, p, 10.0 * e * step,
                                                                         100.0 * e * step, 5.0 * step, e));
              }));
        // The pressure is the same in all elements, so a node's mean is 2 * step whichever
        // elements take part.
        Write(vh::Format("sq.u%02d", step),
              PointFile(StressResultKind::PorePressure, step, [&](int e, int p) {
                  return std::string(vh::framework::FormatPointPorePressureRow(row, e, p, 2.0 * step, 0));
              }));
        Write(vh::Format("sq.l%02d", step),
              PointFile(StressResultKind::ElementState, step, [&](int e, int p) {
                  StressPointStateRow state;
                  // One yielded point in the whole mesh lets a test tell a wrong point order from
                  // a right one. The second state value differs by element, 1000 for element 1 and
                  // 2000 for element 2, so that its averaging shows at their common nodes.
                  state.element = e, state.point = p, state.model = 1;
                  state.yield = e == 1 && p == 3 ? 3 : 0;
                  state.state1 = 0.3f, state.state2 = 1000.0f * e;
                  return std::string(FormatStressPointStateRow(row, state));
              }));
    }

    // The problem read from the mesh file with step `step` chosen (reference `reference`).
    void Open(int step, int reference = kNoReferenceStep) {
        // An ASSERT needs a function returning void, which Open is. The mesh is written afresh
        // here, while the step files must already be there when a step is loaded, not yet at this
        // call.
        Write("sq.stv", MeshFile());
        std::string line;
        ASSERT_EQ(ReadStressDataForDisplay(p_, t_, Path("sq.stv"), line), 1) << line;
        // The list is replaced by one record, so the chosen step has index 0 whatever its number.
        // Its time is left at 0 for the load to fill in from the file's head. The record names the
        // stress file; the step's other files are not named to the loader.
        p_.steps = {StepFileRecord{Path(vh::Format("sq.s%02d", step)), 0.0f, step}};
        p_.referenceStep = reference;
    }
    // Takes the node's number, counted from 1, and the index of the value within the node's
    // record.
    float Word(int node, int word) const {
        return FieldOf(p_).nodeValues[static_cast<std::size_t>(node - 1)].values[word];
    }

    std::string folder_;
    ResultProblem p_;
    StressResultTables t_;
    StepLoadOutcome outcome_;
};

// Reads the fixture holding every kind of section. Table indexes start at 0, so elements[3] is the
// fourth element and materials[1] the second material.
TEST_F(StressContourLoad, TheDataFileGivesMeshMaterialsFunctionsAndSides) {
    ResultProblem p;
    StressResultTables t;
    std::string line;
    ASSERT_EQ(ReadStressDataForDisplay(p, t, kFixtures + "every_section.stv", line), 1) << line;
    EXPECT_EQ(p.nodes.size(), 12u);
    ASSERT_EQ(p.elements.size(), 6u);
    // A fill step keeps its sign on reading: the fourth element has 2, the fifth -2.
    EXPECT_EQ(t.elements[3].fillStep, 2);
    EXPECT_EQ(t.elements[4].fillStep, -2);
    EXPECT_EQ(FieldOf(p).infiniteElementCount, 1);
    EXPECT_EQ(FieldOf(p).poleX, 60.0f);
    ASSERT_EQ(p.materials.size(), 2u);
    EXPECT_EQ(p.materials[1].model, 4);
    EXPECT_EQ(t.materials[1].hFunction, 0);
    EXPECT_EQ(t.materials[1].parameters[1], 3.5e-1f);
    ASSERT_EQ(t.boundaryFunctions.size(), 5u);
    EXPECT_EQ(t.boundaryFunctions[2].kind, 7);
    EXPECT_EQ(t.boundaryFunctions[0].points.size(), 6u);
    EXPECT_EQ(p.analysisCode, kStressLoadDeformation);
    EXPECT_EQ(p.analysisView, vh::contourcore::kViewAxisymmetric);
    EXPECT_EQ(t.nodes[3].xType, 3);
    // A side's two element entries must differ, or an element would count as its own neighbour. A
    // side on the outline meets this too, with 0 as its second entry.
    for (const StressResultEdge& edge : t.edges) EXPECT_NE(edge.element1, edge.element2);
    EXPECT_GT(t.structuralEdgeCount, 0);
}

// The return value is the number of sides drawn, so it can be held against the count made on
// reading; with the display switched off it is 0.
TEST(StressSideDrawing, TheStructuralSidesAreDrawnWhenShown) {
    ResultProblem p;
    StressResultTables t;
    std::string line;
    ASSERT_EQ(ReadStressDataForDisplay(p, t, kFixtures + "every_section.stv", line), 1) << line;
    vh::MetafileRecorder dc(vh::MetafileArea{0, 0, 100, 100});
    EXPECT_EQ(DrawStressStructuralElements(dc, 0, p, t, true, false), t.structuralEdgeCount);
    EXPECT_EQ(DrawStressStructuralElements(dc, 0, p, t, false, false), 0);
}

// The three loaded sides of the fixture: a thick blue line each, apart from the members' red ones, and the
// arrowheads of their values on the loaded element's side: the normal stress 10 (one), the x and y
// stresses 5 and -5 (two), the fluid whose surface stands above the side (one).
TEST(StressSideDrawing, TheLoadedSidesAreDrawnWithTheirArrowsWhenTheConditionsAreShown) {
    ResultProblem p;
    StressResultTables t;
    std::string line;
    ASSERT_EQ(ReadStressDataForDisplay(p, t, kFixtures + "every_section.stv", line), 1) << line;
    vh::RecordingDc dc;
    // Both drawings go into the same recording, so the calls of the two are told apart below by
    // pen and by kind of call.
    EXPECT_EQ(DrawStressPressureSides(dc, 1, p, t, true, false), 3);
    DrawStressStructuralElements(dc, 1, p, t, true, false);
    int blueLines = 0, redLines = 0, arrowheads = 0;
    for (const vh::DrawCall& call : dc.Calls()) {
        // Lines one unit wide are passed over, which keeps thin strokes out of the counts. Colours
        // are Windows colour values with red in the lowest byte: 0xFF0000 is blue and 0x0000FF
        // red. Each comparison adds 0 or 1.
        if (call.op == vh::DrawOp::Line && call.state.pen.width > 1) {
            blueLines += vh::PlainColor(call.state.pen.color) == vh::PlainColor(0xFF0000u);
            redLines += vh::PlainColor(call.state.pen.color) == vh::PlainColor(0x0000FFu);
        }
        arrowheads += call.op == vh::DrawOp::Polygon;
    }
    EXPECT_EQ(blueLines, 3);
    EXPECT_EQ(redLines, t.structuralEdgeCount);
    // One for the normal stress, two for the x and y stresses and one for the fluid, 1 + 2 + 1.
    // The structural sides are in the recording as well and must add no polygon.
    EXPECT_EQ(arrowheads, 4);
    vh::RecordingDc hidden;
    EXPECT_EQ(DrawStressPressureSides(hidden, 1, p, t, false, false), 0);
    EXPECT_TRUE(hidden.Calls().empty());
}

// The fixture's node conditions at the chosen step's time: node 1 held in x and y (two barred heads), node
// 2 settling by its function (0 at time 0, a barred head; -0.01 at time 1), node 3 pushed by its function
// (0 at time 0: nothing; 50 at time 1), node 4 a spring and held in y, node 9 a fixed rotation (a circle on
// white), node 10 a constant force of 50.
TEST(StressNodeConditions, EachDirectionShowsItsConditionWithTheValueAtTheChosenStep) {
    ResultProblem p;
    StressResultTables t;
    std::string line;
    ASSERT_EQ(ReadStressDataForDisplay(p, t, kFixtures + "every_section.stv", line), 1) << line;
    // The arguments after the tables are a function's number, the stored value and the time.
    // Function 2 gives 50 at time 1 and the stored 0 is not used; number 0 means no function, so
    // the stored value comes back unchanged.
    EXPECT_NEAR(StressBoundaryValue(t, 2, 0.0f, 1.0), 50.0f, 1e-3f);
    EXPECT_NEAR(StressBoundaryValue(t, 1, 0.0f, 1.0), -0.01f, 1e-6f);
    EXPECT_EQ(StressBoundaryValue(t, 0, 7.0f, 1.0), 7.0f);
    EXPECT_EQ(StressBoundaryValue(t, 6, 7.0f, 1.0), 7.0f);  // no such function: the stored value
    // At time 0 the symbols are two at node 1, one at node 2, two at node 4 and one each at nodes
    // 9 and 10, 7 in all. At time 1 node 3's force is no longer zero and makes the eighth.
    for (const auto& [time, symbols] : {std::pair{0.0, 7}, std::pair{1.0, 8}}) {
        // The conditions are evaluated at the elapsed time of the chosen step, so the record's
        // time is what changes between the two passes.
        p.steps = {StepFileRecord{"x", static_cast<float>(time), 1}};
        vh::RecordingDc dc;
        EXPECT_EQ(DrawStressNodeConditions(dc, 1, p, t, true, false), symbols) << time;
        int circles = 0;
        for (const vh::DrawCall& call : dc.Calls()) {
            if (call.op != vh::DrawOp::Ellipse) continue;
            ++circles;
            EXPECT_EQ(vh::PlainColor(call.state.brush.color), vh::PlainColor(0xFFFFFFu));
        }
        // The fixed rotation does not depend on time, so its circle is there at both times.
        EXPECT_EQ(circles, 1);
    }
    vh::RecordingDc hidden;
    EXPECT_EQ(DrawStressNodeConditions(hidden, 1, p, t, false, false), 0);
    EXPECT_TRUE(hidden.Calls().empty());
}

// The fixture's conditions reach 5 mm about their nodes (node 1 at the origin); its pressures' arrows stand
// outside the loaded sides along the top (y = 10) as far as an arrow and two symbol units; its members
// along the bottom count with their nodes alone.
TEST(StressDrawingExtents, TheConditionsAndThePressureArrowsWidenTheExtentsByTheirReach) {
    ResultProblem p;
    StressResultTables t;
    std::string line;
    ASSERT_EQ(ReadStressDataForDisplay(p, t, kFixtures + "every_section.stv", line), 1) << line;
    // Turns a length on the page into a world length. Taking the difference of two converted
    // points removes the origin's offset, and the absolute value makes the result independent of
    // the direction of the y axis.
    const auto worldOf = [](int page) {
        double ax = 0, ay = 0, bx = 0, by = 0;
        vh::framework::PageToWorld(0, 0, &ax, &ay, 1);
        vh::framework::PageToWorld(page, page, &bx, &by, 1);
        return std::abs(by - ay);
    };
    // The box is lowest x, lowest y, highest x, highest y. It starts inside out, with lows of 1e30
    // and highs of -1e30, so the first object met sets all four values and an untouched box is
    // recognisable.
    const auto box = [&](StressExtentsShown shown) {
        std::vector<float> b = {1e30f, 1e30f, -1e30f, -1e30f};
        WidenByStressObjects(p, t, shown, b.data());
        return b;
    };
    EXPECT_EQ(box({}), (std::vector<float>{1e30f, 1e30f, -1e30f, -1e30f}));
    // The members run along y = 0 from x = 0 to x = 20, and the box is exactly that line: no reach
    // is added about their nodes.
    EXPECT_EQ(box({false, true}), (std::vector<float>{0, 0, 20, 0}));
    const std::vector<float> shown = box({true, false});
    // 50 page units are the 5 mm of a node condition, a unit being a tenth of a millimetre.
    const double node = worldOf(50), arrows = worldOf(GetBoundarySymbolSize() + 2 * StressSymbolUnit());
    // The tolerances below are fractions of this length, so a zero length would leave the
    // comparisons without meaning.
    ASSERT_GT(node, 0);
    EXPECT_NEAR(shown[1], -node, 1e-4 * node);
    // Above the top side two reaches compete, that of a node condition and that of a pressure
    // arrow, and the larger one sets the edge.
    EXPECT_NEAR(shown[3], 10 + std::max(node, arrows), 1e-4 * node);
    EXPECT_LT(shown[0], 0);
}

TEST_F(StressContourLoad, SectionsAreReadByTheirCountsAndStructuralWithoutPressuresBuildsTheSidesOnce) {
    // A coefficient function whose description begins with a keyword is no section.
    std::string functions =
        " BCFUNCTION     1\n     1     2 +0.0000e+000 +1.5000e+000\n NODE of the clay\n"
        " +0.0000e+000 +1.0000e+000\n +1.0000e+000 +2.0000e+000\n";
    // The section is appended after the end of the mesh text, with no pressure section in the
    // file, so the sides have to be built on account of the structural row alone.
    const std::string structural =
        " STRUCTURAL     1\n     1     2     1     0     1 +2.0000e+008 +1.0000e-004 +1.0000e-002\n";
    Write("f.stv", MeshFile(functions) + structural);
    ResultProblem p;
    StressResultTables t;
    std::string line;
    ASSERT_EQ(ReadStressDataForDisplay(p, t, Path("f.stv"), line), 1) << line;
    // Were the description line taken for a section, the node table would not come out with the
    // mesh's nine nodes.
    EXPECT_EQ(p.nodes.size(), 9u);
    EXPECT_EQ(t.structuralEdgeCount, 1);
    // A 2 x 2 grid has 6 horizontal and 6 vertical sides. Building them a second time would give
    // more than 12.
    EXPECT_EQ(t.edges.size(), 12u);
    int position = 0;
    // Side 1-2 lies on the outline, so one element borders it and the second entry is 0. Side 2-5
    // below lies between elements 1 and 2 and names both.
    ASSERT_TRUE(FindStressEdgeByNodes(1, 2, t.edges, position));
    EXPECT_EQ(t.edges[position].side.structuralType, 1);
    EXPECT_EQ(t.edges[position].element2, 0);
    ASSERT_TRUE(FindStressEdgeByNodes(2, 5, t.edges, position));
    EXPECT_EQ(t.edges[position].element1, 1);
    EXPECT_EQ(t.edges[position].element2, 2);
}

// Each case makes one change to a good file, and the reading must return 0, report a line and
// leave no elements behind. The second loop cuts the same file short at various lengths, and none
// of the pieces may be accepted.
TEST_F(StressContourLoad, DamagedDataFilesAreRefusedAtTheirLine) {
    const std::string good = MeshFile();
    struct Case {
        const char* what;
        std::string from, to, line;
    };
    const std::string element4 = "     4     5     6     9     8";
    // The search takes the first match, so each `from` is long enough to hit the row it means. The
    // coordinate case includes the second number because time row 2 also begins with 2 and
    // +1.0000e+000, but goes on with +2.0000e+000, whereas node 2 goes on with zero.
    const Case cases[] = {
        {"a node beyond the table", element4, "     4     5     6    99     8", ""},
        {"rows out of order", "\n     3 +2.0000e+000", "\n     1 +2.0000e+000", ""},
        {"a non-finite coordinate", "     2 +1.0000e+000 +0.0000e+000", "     2 +nan +0.0000e+000", ""},
        {"a material beyond the table", "     0     1     4 +1.0000e+000", "     0     7     4 +1.0000e+000",
         ""},
        {"a control byte between an element row's fields", "     0     1     4 +1.0000e+000",
         "     0     1     4 +1.0000e+000\x01", ""},
        {"an element row without its thickness", "     0     1     4 +1.0000e+000", "     0     1     4", ""},
        {"a material's first line doubled", " +0.0000e+000\n +1.0000e+004",
         " +0.0000e+000\n     1     1     1     0     0     0 +2.0000e+001 +5.0000e-001 +0.0000e+000\n"
         " +1.0000e+004",
         ""},
        {"a time row left over", "     1\n MATERIAL",
         "     1\n     3 +1.0000e+000 +3.0000e+000     1\n MATERIAL", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = good;
        const std::size_t at = text.find(c.from);
        // If the mesh text changes and a pattern is no longer found, the test stops here instead
        // of going on to a replacement at no position.
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        Write("bad.stv", text);
        ResultProblem p;
        StressResultTables t;
        std::string line;
        EXPECT_EQ(ReadStressDataForDisplay(p, t, Path("bad.stv"), line), 0);
        EXPECT_FALSE(line.empty());
        EXPECT_TRUE(p.elements.empty());
    }
    // The problem and its tables are new for each length, so nothing read from a longer piece can
    // influence the next.
    for (const std::size_t cut : vh::test::CutLengths(good)) {
        Write("cut.stv", good.substr(0, cut));
        ResultProblem p;
        StressResultTables t;
        std::string line;
        EXPECT_EQ(ReadStressDataForDisplay(p, t, Path("cut.stv"), line), 0) << cut;
    }
}

// Loads step 1 and checks values worked out by hand. Stresses and states come from the points and
// are averaged over the elements present at a node; displacements and forces are given by node and
// taken as they are.
TEST_F(StressContourLoad, AStepIsAveragedAtTheNodesWithInactiveElementsLeftOut) {
    WriteStep(1);
    Open(1);
    ASSERT_EQ(LoadStressStep(p_, t_, 0, kAllStressFiles, 1, 1, outcome_), 1) << outcome_.failedLine;
    // The centre node is shared by elements 1-3 at step 1 (element 4 comes at step 2).
    EXPECT_NEAR(Word(5, kWordSx), 20.0f, 1e-4);
    // The centre has (100 + 200 + 300) / 3 = 200. Node 1 belongs to element 1 alone and node 3 to
    // element 2 alone, so they show those elements' values without averaging.
    EXPECT_NEAR(Word(5, kWordSy), 200.0f, 1e-3);
    EXPECT_NEAR(Word(1, kWordSx), 10.0f, 1e-4);
    EXPECT_NEAR(Word(3, kWordTxy), 2.0f, 1e-5);
    EXPECT_EQ(Word(9, kWordSx), 0.0f);  // only in element 4
    EXPECT_EQ(p_.elements[3].absent, 1);
    EXPECT_NEAR(Word(5, kWordPorePressure), 2.0f, 1e-5);
    // Node 9 has no stress at this step, its only element being absent, yet its displacement is
    // still read.
    EXPECT_FLOAT_EQ(Word(9, kWordDisplacementY), -0.009f);
    EXPECT_FLOAT_EQ(Word(1, kWordForceY), 7.0f);
    // Node 2 lies between elements 1 and 2: (1000 + 2000) / 2 = 1500.
    EXPECT_NEAR(Word(2, kWordTangentModulus), 1500.0f, 1e-2);
    EXPECT_EQ(Word(5, kWordStrainX), 0.0f);  // no strain file: no message, strains 0
    EXPECT_TRUE(outcome_.missingFiles.empty());
    EXPECT_EQ(p_.steps[0].elapsedTime, 1.0f);
    // Element 1's point 3 is its region 4 (regions 1, 2, 4, 3 of the points).
    const std::uint8_t yielded[9] = {0, 0, 0, 1};
    // All nine region marks are compared, so a mark set in a region too many fails as well as one
    // missing.
    EXPECT_EQ(std::vector<std::uint8_t>(t_.elements[0].yielded, t_.elements[0].yielded + 9),
              std::vector<std::uint8_t>(yielded, yielded + 9));
    EXPECT_GT(t_.displacement.magnification, 0);
    // The displacement has no x part and points down, which is -90 degrees.
    EXPECT_FLOAT_EQ(Word(9, kWordDisplacementAngle), -90.0f);
}

// Step 2 is chosen and step 1 is the reference; files of both must exist before the load.
TEST_F(StressContourLoad, AReferenceStepIsSubtractedFromEveryValue) {
    WriteStep(1);
    WriteStep(2);
    Open(2, 1);
    ASSERT_EQ(LoadStressStep(p_, t_, 0, kAllStressFiles, 1, 1, outcome_), 1) << outcome_.failedLine;
    // Each pass averages the elements there at its step: element 4 joins the centre's mean at step 2 only.
    EXPECT_NEAR(Word(1, kWordSx), 10.0f, 1e-4);
    // At step 2 the centre has (20 + 40 + 60 + 80) / 4 = 50, at step 1 (10 + 20 + 30) / 3 = 20, so
    // 30 remains. Subtracting element by element over the three common elements would give 20
    // instead, so the order of averaging and subtracting matters.
    EXPECT_NEAR(Word(5, kWordSx), 50.0f - 20.0f, 1e-4);
    EXPECT_NEAR(Word(5, kWordSz), 5.0f, 1e-4);
    // No element's shear changes between the steps; the 0.5 comes from element 4 joining the mean,
    // (1 + 2 + 3 + 4) / 4 against (1 + 2 + 3) / 3.
    EXPECT_NEAR(Word(5, kWordTxy), 2.5f - 2.0f, 1e-5);
    EXPECT_NEAR(Word(5, kWordPorePressure), 2.0f, 1e-5);
    EXPECT_FLOAT_EQ(Word(9, kWordDisplacementY), -0.009f);
    EXPECT_FLOAT_EQ(Word(1, kWordForceY), 7.0f);
}

// A largest displacement of 0 leaves nothing to scale, and the magnification must then be 0 rather
// than the result of a division by it.
TEST_F(StressContourLoad, NoDisplacementGivesNoMagnification) {
    WriteStep(1);
    Open(1);
    std::string d = Head(StressResultKind::Displacement, 1);
    vh::FixedRow row;
    for (int n = 1; n <= 9; ++n) {
        StressNodeResultRow values;
        values.node = n;
        d += std::string(FormatStressNodeResultRow(row, values)) + "\n";
    }
    // Replaces the displacement file of WriteStep, so it has to come after that call and before
    // the load. This file ends after its node rows, without pressure head lines, and is accepted
    // so.
    Write("sq.d01", d);
    ASSERT_EQ(LoadStressStep(p_, t_, 0, kAllStressFiles, 1, 1, outcome_), 1);
    EXPECT_EQ(t_.displacement.magnification, 0);
    EXPECT_EQ(t_.displacement.maxDisplacement, 0);
}

TEST_F(StressContourLoad, DamagedStepFilesAreRefusedWithFileAndLine) {
    WriteStep(1);
    Open(1);
    // The undamaged text is kept, and each case starts from it, so the damage of one case does not
    // carry over to the next.
    const std::string stress = vh::test::ReadWholeFile(Path("sq.s01"));
    struct Case {
        const char* what;
        std::string from, to;
    };
    // The first case gives the first row of element 2 the number 3, the second repeats point 1 of
    // element 1 where point 2 belongs, and the third replaces element 1's sx of 10 at step 1.
    const Case cases[] = {
        {"another element's rows", "    2    1", "    3    1"},
        {"a point twice", "    1    2", "    1    1"},
        {"a non-finite stress", "+1.000000E+001", "+nan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = stress;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        Write("sq.s01", text);
        // Marks no step as loaded, so that the call has to read the changed file. The outcome is
        // also new each time, and a line reported for an earlier case cannot satisfy the check.
        FieldOf(p_).loadedStep = -1;
        StepLoadOutcome outcome;
        EXPECT_EQ(LoadStressStep(p_, t_, 0, kAllStressFiles, 1, 1, outcome), 0);
        // The stress file is the damaged one and must be the one named, although the other files
        // of the step are read in the same call.
        EXPECT_EQ(outcome.failedFile, kStressStressFile);
        EXPECT_FALSE(outcome.failedLine.empty());
    }
    for (const std::size_t cut : vh::test::CutLengths(stress)) {
        Write("sq.s01", stress.substr(0, cut));
        FieldOf(p_).loadedStep = -1;
        StepLoadOutcome outcome;
        EXPECT_EQ(LoadStressStep(p_, t_, 0, kAllStressFiles, 1, 1, outcome), 0) << cut;
    }
}

TEST_F(StressContourLoad, YieldShadingFillsTheYieldedRegionsOnly) {
    WriteStep(1);
    Open(1);
    ASSERT_EQ(LoadStressStep(p_, t_, 0, kAllStressFiles, 1, 1, outcome_), 1);
    // The shading needs both the yield marks from the loaded step and the outlines of the regions,
    // so the outlines are built before anything is drawn.
    ASSERT_TRUE(vh::contourcore::BuildIntegrationRegionOutlines(
        p_.elements, p_.nodes, FieldOf(p_).regionOutlines, FieldOf(p_).regionHighlights));
    vh::MetafileRecorder dc(vh::MetafileArea{0, 0, 100, 100});
    // The count returned is of regions filled: one, for the single yielded point of element 1.
    EXPECT_EQ(DrawStressYieldShading(dc, 0, p_, t_, true), 1);
    EXPECT_EQ(DrawStressYieldShading(dc, 0, p_, t_, false), 0);
}

// The block is loaded straight from the opened problem, without loading the step at the nodes
// first.
TEST_F(StressContourLoad, TheGaussWindowHoldsThePointsOfTheElementsAbout) {
    WriteStep(1);
    Open(1);
    vh::contourcore::GaussPointBlock block;
    ASSERT_EQ(LoadStressGaussPointBlock(p_, t_, block, 1, outcome_), 1) << outcome_.failedLine;
    EXPECT_EQ(block.First(), 0);
    // The window about element index 1 covers all four elements, including the fourth, which has
    // no rows in the files of step 1.
    EXPECT_EQ(block.Last(), 3);
    // The arguments are element index, quantity and point index, the indexes from 0: element 2 has
    // sy = 100 * 2 * 1 = 200, and element 1 has a second state value of 1000.
    EXPECT_EQ(block.At(1, kGaussSy, 2), 200.0f);
    EXPECT_EQ(block.At(2, kGaussPorePressure, 0), 2.0f);
    EXPECT_EQ(block.At(0, kGaussState2, 3), 1000.0f);
}

TEST_F(StressContourLoad, TheTimeStepsOfTheDataFileSkipTheTitle) {
    Write("t.stv", MeshFile());
    std::string text = vh::test::ReadWholeFile(Path("t.stv"));
    // The title now begins with the keyword of the time section. A reader looking for the first
    // line that starts with TIME would stop at it and not find the three steps.
    text.replace(text.find(" Square\n"), 8, " TIME is of the essence\n");
    Write("t.stv", text);
    ResultProblem p;
    StressTimeStepsOutcome outcome;
    ASSERT_EQ(ReadStressTimeSteps(p, Path("t.stv"), outcome), 1) << outcome.failedLine;
    ASSERT_EQ(FieldOf(p).timeSteps.size(), 3u);
    EXPECT_EQ(FieldOf(p).timeSteps[2].elapsedTime, 3.0f);
    // An earlier file's load steps are saved at their numbers.
    Write("l.stv", " TITLE\n a\n b\n c\n d\n LOAD\n     2     0     0\n     1     1\n     2     1\n");
    ResultProblem l;
    ASSERT_EQ(ReadStressTimeSteps(l, Path("l.stv"), outcome), 1);
    // The LOAD rows hold a number and a save mark but no time, so the second step's elapsed time
    // is its number, 2.
    ASSERT_EQ(FieldOf(l).timeSteps.size(), 2u);
    EXPECT_EQ(FieldOf(l).timeSteps[1].elapsedTime, 2.0f);
    EXPECT_EQ(FieldOf(l).timeSteps[1].save, 1);
}

// Builds a node's values from stresses alone; what is not given here stays as ResultNodeValues
// sets it.
ResultNodeValues Node(float sx, float sy, float txy, float sz = 0) {
    ResultNodeValues v;
    v.values[kWordSx] = sx, v.values[kWordSy] = sy, v.values[kWordTxy] = txy, v.values[kWordSz] = sz;
    return v;
}

// Compares the quantities of one stress state in two sets of axes. Those that do not depend on the
// axes must agree, here the numbers 5, 6, 15 and 16.
TEST(StressQuantities, PrincipalAndInvariantQuantitiesHoldUnderRotation) {
    // (100, 200, -60) turned by 30 degrees.
    const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
    const double sx = 100, sy = 200, txy = -60;
    // The turned state is about sx 73.04, sy 226.96 and txy 13.30. The sum of the normal stresses
    // is still 300, a quick check on the signs of the shear terms. The out-of-plane stress of 30
    // is unaffected by a turn in the plane.
    const double rx = sx * c * c + sy * s * s + 2 * txy * s * c;
    const double ry = sx * s * s + sy * c * c - 2 * txy * s * c;
    const double rxy = (sy - sx) * s * c + txy * (c * c - s * s);
    const ResultNodeValues a = Node(100, 200, -60, 30);
    const ResultNodeValues b =
        Node(static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(rxy), 30);
    for (const int q : {5, 6, 15, 16}) EXPECT_NEAR(StressQuantityOf(a, q), StressQuantityOf(b, q), 1e-3) << q;
    // Quantity 5 is the larger principal stress in the plane, 150 + 78.10 = 228.10. The next line
    // takes equal stresses without shear, where the circle shrinks to a point and the result is
    // the stress itself.
    EXPECT_NEAR(StressQuantityOf(a, 5), 150 + std::sqrt(50.0 * 50 + 60 * 60), 1e-3);
    EXPECT_FLOAT_EQ(StressQuantityOf(Node(40, 40, 0), 5), 40.0f);
    // q = sqrt(3 J2).
    const double mean = (100 + 200 + 30) / 3.0;
    // The mean is 110, so J2 = (100 + 8100 + 6400) / 2 + 3600 = 10900, and the square root of
    // three times that is about 180.83. The shear counts in full, outside the half.
    const double j2 =
        ((100 - mean) * (100 - mean) + (200 - mean) * (200 - mean) + (30 - mean) * (30 - mean)) / 2 +
        60.0 * 60;
    EXPECT_NEAR(StressQuantityOf(a, 16), std::sqrt(3 * j2), 1e-3);
    ResultNodeValues strain;
    strain.values[kWordStrainX] = strain.values[kWordStrainY] = 0.01f;
    // Equal strains in x and y without shear give a circle of no radius, and the result must be
    // exactly 0.
    EXPECT_EQ(StressQuantityOf(strain, 24), 0.0f);
    // The mean of the three normal stresses, 330 / 3 = 110, with a third written as the nearest
    // float.
    EXPECT_FLOAT_EQ(StressQuantityOf(a, 7), static_cast<float>((30.0 + 200 + 100) * 0.33333334f));
}

TEST_F(StressContourLoad, QuantitiesLeaveOutAbsentAndInfiniteElements) {
    WriteStep(1);
    Open(1);
    ASSERT_EQ(LoadStressStep(p_, t_, 0, kAllStressFiles, 1, 1, outcome_), 1);
    float min = -7, max = 7;
    ASSERT_EQ(ComputeStressNodeValues(p_, t_, 2, false, min, max), 1);
    // Quantity 2 is sx. The lowest is element 1's 10; had the absent element 4 been counted, node
    // 9 with its 0 would be lower. The highest, 30, is at the nodes that belong to element 3 but
    // to neither element 1 nor 2.
    EXPECT_NEAR(min, 10.0f, 1e-4);
    EXPECT_NEAR(max, 30.0f, 1e-4);
    // Element 3 becomes infinite and takes nodes 7 and 8 out of the range. Node 4 stays in through
    // element 1 with its mean of (10 + 30) / 2 = 20, so 20 is the new maximum. Passing true counts
    // infinite elements again.
    p_.elements[2].xInfinity = 1;
    ASSERT_EQ(ComputeStressNodeValues(p_, t_, 2, false, min, max), 1);
    EXPECT_NEAR(max, 20.0f, 1e-4);
    ASSERT_EQ(ComputeStressNodeValues(p_, t_, 2, true, min, max), 1);
    EXPECT_NEAR(max, 30.0f, 1e-4);
    for (StressElementState& state : t_.elements) state.active = 0;
    // The limits are set to values no stress here has, so that it shows if a call without any
    // active element writes to them. It must return 0 and leave them alone.
    min = -7, max = 7;
    EXPECT_EQ(ComputeStressNodeValues(p_, t_, 2, false, min, max), 0);
    EXPECT_EQ(min, -7);
    EXPECT_EQ(max, 7);
}

}  // namespace

namespace {

// The value after the tab of row `row`.
double ValueOf(const std::vector<std::string>& rows, std::size_t row) {
    // A row number past the end gives -1e30, which fails any comparison made here without reading
    // outside the list. A row without a tab is parsed from its start, because npos + 1 is 0.
    return row < rows.size() ? std::atof(rows[row].substr(rows[row].find('\t') + 1).c_str()) : -1e30;
}

TEST(StressInformationRows, ANodeAndAnIntegrationPointListTheirStep) {
    const std::string column = std::string(VH_FIXTURES) + "/stress/contour/column.stv";
    ResultProblem p;
    StressResultTables t;
    std::string line;
    ASSERT_EQ(ReadStressDataForDisplay(p, t, column, line), 1) << line;
    p.steps = {StepFileRecord{std::string(VH_FIXTURES) + "/stress/contour/column.s01", 0.0f, 1}};
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadStressStep(p, t, 0, kAllStressFiles, 1, 1, outcome), 1) << outcome.failedLine;
    // Node 9 at the foot: x, y, the displacements and forces, then Y-Total Stress as the tenth row: the
    // points' linear field carried to the node is the weight of the 4 m above it.
    const std::vector<std::string> node = StressNodeInformationRows(p, 8);
    // Nodes are asked for by index, so 8 is node 9, and the row numbers given to ValueOf count
    // from 0 as well. The count is asserted first because the checks go by position.
    ASSERT_EQ(node.size(), 39u);
    EXPECT_EQ(ValueOf(node, 1), 0.0);
    EXPECT_NEAR(ValueOf(node, 9), 80.0, 1e-3);
    EXPECT_TRUE(StressNodeInformationRows(p, 10).empty());
    // Element 1's first point, 4 - 0.79 m deep.
    vh::contourcore::GaussPointBlock block;
    ASSERT_EQ(LoadStressGaussPointBlock(p, t, block, 0, outcome), 1);
    // The element is given by its index, 0, but the point by its number, 1. The block must have
    // been loaded for the element beforehand; asking for element index 7 below gives no rows.
    const std::vector<std::string> point = StressPointInformationRows(p, t, block, 0, 1);
    ASSERT_EQ(point.size(), 28u);
    // The foot's 80 under 4 m is 20 for each metre, and at that rate 15.7735 is the weight of
    // 0.788675 m.
    EXPECT_NEAR(ValueOf(point, 1), 15.7735, 1e-3);    // Y-Total Stress
    EXPECT_NEAR(ValueOf(point, 25), 0.333333, 1e-5);  // the first property column
    EXPECT_NE(point.back().find('\t'), std::string::npos);
    EXPECT_TRUE(StressPointInformationRows(p, t, block, 7, 1).empty());
}

}  // namespace

namespace {

// Displacement Color shading fills each element's deformed outline with its material's colour, the column's
// four elements in the colour of material 1 (191, 255, 128), with no pen; with vectors chosen or without the
// shading nothing is filled.
TEST(StressDisplacementShading, EachElementsDeformedOutlineTakesItsMaterialsColour) {
    const std::string column = std::string(VH_FIXTURES) + "/stress/contour/column.stv";
    ResultProblem p;
    StressResultTables t;
    std::string line;
    ASSERT_EQ(ReadStressDataForDisplay(p, t, column, line), 1) << line;
    p.steps = {StepFileRecord{std::string(VH_FIXTURES) + "/stress/contour/column.s01", 0.0f, 1}};
    StepLoadOutcome outcome;
    ASSERT_EQ(LoadStressStep(p, t, 0, kAllStressFiles, 1, 1, outcome), 1) << outcome.failedLine;
    FieldOf(p).loadedStep = 0;
    // The outline is deformed by the magnification in the global settings, so the test sets it
    // rather than rely on what another test left there.
    vh::contourcore::g_resultSettings.vectors.magnification = 10;
    // Draws into a new recording on each call and keeps the polygons, so the fills of one call are
    // not counted with those of another. It takes `t` by reference and thus sees the change of
    // drawing kind made at the end.
    const auto fills = [&](bool shown) {
        vh::RecordingDc dc;
        DrawStressDisplacementShading(dc, 1, p, t, shown);
        std::vector<vh::DrawCall> polygons;
        for (const vh::DrawCall& call : dc.Calls())
            if (call.op == vh::DrawOp::Polygon) polygons.push_back(call);
        return polygons;
    };
    const std::vector<vh::DrawCall> polygons = fills(true);
    ASSERT_EQ(polygons.size(), 4u);
    for (const vh::DrawCall& polygon : polygons) {
        EXPECT_EQ(polygon.points.size(), 4u);
        // Red is in the lowest byte: 0xBF is 191, 0xFF is 255 and 0x80 is 128.
        EXPECT_EQ(vh::PlainColor(polygon.state.brush.color), vh::PlainColor(0x0080FFBFu));
        EXPECT_EQ(polygon.state.pen.style, PS_NULL);
    }
    EXPECT_TRUE(fills(false).empty());
    // Comes last because it changes the tables for good; the checks above need the drawing kind as
    // it was after loading.
    t.displacement.drawing = kDrawDisplacementVectors;
    EXPECT_TRUE(fills(true).empty());
}

}  // namespace
