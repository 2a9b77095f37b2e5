// A generated problem of ten thousand nodes goes through the file and comes back the same.
#include <gtest/gtest.h>

#include <cstdio>

#include "definecore/edgelist/edge_list.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "platform/base/format.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/define/problem/seepage_tables.h"
#include "seepage/define/problem/water_table_records.h"
#include "tests/seepage/define/datafile/datafile_test_support.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

// Builds a large problem in the global tables, saves it, clears the tables, loads it back and
// compares the result with a copy taken before the save. The Fill helpers write straight into
// those globals and must run in order: edges are built from the mesh, so the mesh has to be
// complete first. Fractional values that the file would round go through Kept beforehand, so the
// comparison can be exact. Free slots are left inside several tables to check that the numbers
// after a gap survive the trip.
constexpr int kSide = 100;  // nodes per row and column

// The value as the file keeps it: five significant digits.
float Kept(double value) {
    float kept = 0.0f;
    // Prints and reads back, so 1.0 / 3 becomes +3.3333e-01 and then the float nearest 0.33333. A
    // value stored without this step could differ from the loaded one in its later digits.
    std::sscanf(vh::Format("%+12.4e", value).c_str(), "%f", &kept);
    return kept;
}

// Numbers run from 1, row by row: column 0 of row 1 is node 101 and the last node is 10000.
// FillMesh has to append nodes in this same order, which its assertion checks.
int NodeAt(int column, int row) {
    return row * kSide + column + 1;
}

void FillSettings() {
    SetProjectTitle("Reservoir \u00e9tude: " + std::string(70, 'x'));  // cut to 79 characters
    // Each of these takes two bytes in memory and one on disk: the line is still within what readers take.
    std::string accents;
    for (int i = 0; i < 79; ++i) accents += "\u00e9";
    SetProjectComments(accents);
    g_problem.project.lastSavedDate = "26/12/13";
    g_problem.project.lastSavedTime = "23:59:59";
    g_analysisKind = kAnalysisDensityDependent;  // the only kind whose files keep concentrations
    g_analysisView = kViewAxisymmetric;
    g_unitWeightOfWater = Kept(62.4);
    g_sortDirection = 1;
    g_referenceConcentration = Kept(0.125);
    g_relativeDensity = Kept(1.0125);
    g_convergence = {40, Kept(0.25), Kept(2.0), Kept(1.3), Kept(2.5e-5)};
    g_timeStepGeneration = {Kept(1.5), Kept(0.1), Kept(50.0), Kept(1.2), 30, 2, 5};
    for (int i = 0; i < 30; ++i) {
        // The second value is the running total of the first: increments 0.1, 0.2, 0.3 give 0.1,
        // 0.3, 0.6. The last member is 1 at i = 0, 5, 10 and so on.
        g_timeSteps.push_back({Kept(0.1 * (i + 1)), Kept(0.05 * (i + 1) * (i + 2)), i % 5 == 0 ? 1 : 0});
    }
}

void FillFunctions() {
    for (int kind = 1; kind <= kFunctionKinds; ++kind) {
        ProblemTable<FunctionRecord>& table = g_functionTables[kind - 1];
        for (int number = 1; number <= 12; ++number) {
            FunctionRecord f;
            if (number % 5 == 0) {  // a free slot
                ASSERT_EQ(table.Append(f), number);
                // Append comes first so that the slot takes up its number; clearing the number
                // afterwards frees it. Slots 5 and 10 become gaps, while 11 and 12 stay in use
                // behind them.
                table.Slot(number).number = 0;
                continue;
            }
            SetFunctionDescription(f, "Function " + std::to_string(number) + std::string(90, '-'));
            f.fitWeight = Kept(number * 1e-4);
            f.exponent = Kept(1.0 + 0.1 * number);
            if (kind == kConductivityFunction) {
                SetEstimate(
                    f, FunctionEstimate{number % 3, 10 + number, Kept(0.01 * number), Kept(100.0 * number)});
            }
            if (kind == kBoundaryFunction) {
                // Runs through 1 to 7 and never gives 0: number 6 gives 7, number 7 gives 1.
                f.boundaryType = static_cast<std::uint8_t>(1 + number % 7);
                f.cycle = number % 2;
            }
            for (int p = 0; p < 40; ++p)
                f.points.push_back({Kept(-100.0 + 2.5 * p), Kept(1e-6 * (p + 1)), 0.0f});
            ASSERT_EQ(table.Append(f), number);
        }
        table.TrimFreeTail();
    }
}

void FillMesh() {
    for (int row = 0; row < kSide; ++row) {
        for (int column = 0; column < kSide; ++column) {
            NodeRecord n;
            const int number = NodeAt(column, row);
            n.x = Kept(column * 1.25 + row * 1e-3);
            n.y = Kept(row * 0.75 - 3.0);
            n.z = Kept(number % 7 * 0.5);
            auto& fields = ScalarFields(n);
            fields.boundaryValue = Kept(number % 11 == 0 ? 10.0 + number * 1e-3 : 0.0);
            fields.concentration = Kept(number % 13 == 0 ? 0.5 : 0.0);
            fields.boundaryType = static_cast<std::uint8_t>(number % 9);
            fields.boundaryFunction = static_cast<std::uint8_t>(number % 12);
            fields.modifierFunction = static_cast<std::uint8_t>(number % 4);
            fields.review = static_cast<std::uint8_t>(number % 3);
            ASSERT_EQ(g_nodes.Append(n), number);
        }
    }
    // Starts at 2 because the table already holds one material; the assertion below fails if that
    // changes.
    for (int m = 2; m <= 14; ++m) {
        MaterialRecord material;
        material.conductivityFunction = static_cast<std::uint8_t>(m % 12);
        material.waterContentFunction = static_cast<std::uint8_t>((m + 1) % 12);
        material.conductivityRatio = Kept(1.0 / m);
        material.conductivityDirection = Kept(3.0 * m);
        // Even materials get a colour of their own, for example 0x02060A0E for m = 2. Up to m = 14
        // the product stays within the low three bytes, so the top byte remains 0x02.
        material.colour =
            m % 2 ? DefaultMaterialColour(m) : 0x02000000u | static_cast<std::uint32_t>(m * 0x030507);
        ASSERT_EQ(SeepageMaterials().Append(material), m);
    }
    int infinite = 0;
    for (int row = 0; row + 1 < kSide; ++row) {
        for (int column = 0; column + 1 < kSide; ++column) {
            ElementRecord e;
            // Corners run counterclockwise from the upper right; the first element has nodes 102,
            // 101, 1, 2.
            e.nodes[0] = NodeAt(column + 1, row + 1);
            e.nodes[1] = NodeAt(column, row + 1);
            e.nodes[2] = NodeAt(column, row);
            e.nodes[3] = NodeAt(column + 1, row);
            // Bands of ten rows share a material. With 99 rows of elements only materials 1 to 10
            // are reached.
            e.material = static_cast<std::uint8_t>(1 + (row / 10) % 14);
            e.integrationOrder = column % 2 ? 4 : 9;
            e.thickness = Kept(1.0 + column * 0.01);
            if (column == kSide - 2) {
                e.xInfinity = 1;
                ++infinite;
            }
            const int number = g_elements.Append(e);
            ASSERT_GT(number, 0);
            if (number % 97 == 0) {  // free slots inside the table
                g_elements.Slot(number) = ElementRecord{};
                // A freed element no longer counts as infinite. With elements numbered from 1 in
                // sequence, this happens once, at 9603 = 97 * 99, leaving 98 of the 99 in the last
                // column.
                if (e.xInfinity) --infinite;
            }
        }
    }
    g_infiniteElementCount = infinite;
    g_pole = {Kept(-12.5), Kept(30.25)};
}

void FillLinesAndEdges() {
    for (int s = 1; s <= 6; ++s) {
        FluxSectionRecord flux;
        WaterTableLineRecord water;
        for (int k = 0; k < s; ++k) {
            // The segments form a vertical chain, each starting where the one before it ended;
            // section s has s of them.
            flux.segments.push_back({Kept(s + 0.5), Kept(k - 3.0), Kept(s + 0.5), Kept(k - 2.0)});
            water.segments.push_back({Kept(k * 10.0), Kept(60.0 - s), Kept(k * 10.0 + 10.0), Kept(59.0 - s)});
        }
        water.maxNegativePressureHead = Kept(-2.0 * s);
        ASSERT_EQ(g_fluxSections.Append(flux), s);
        ASSERT_EQ(g_waterTableLines.Append(water), s);
    }
    // Cleared only after all six are in, so sections 4 to 6 keep their numbers behind the gap.
    g_fluxSections.Slot(3) = FluxSectionRecord{};
    BuildEdgeList(true, false, nullptr, 0);
    for (std::size_t i = 0; i < g_edges.size(); i += 37) {
        EdgeRecord& edge = g_edges[i];
        auto& fields = ScalarFields(edge);
        fields.hasBoundary = 1;
        // The value is 0 when i is a multiple of 17, as at edges 0 and 629, so a boundary with a
        // zero value is covered too.
        fields.value = Kept(1e-5 * (i % 17));
        fields.boundaryFunction = static_cast<std::uint8_t>(i % 12);
        fields.modifierFunction = static_cast<std::uint8_t>(i % 4);
    }
}

class RoundTripTest : public SeepageFileTest {};

TEST_F(RoundTripTest, GeneratedProblemComesBackTheSame) {
    FillSettings();
    FillFunctions();
    FillMesh();
    FillLinesAndEdges();
    // A failed ASSERT in a helper returns from that helper only, so the test has to stop here
    // itself.
    ASSERT_FALSE(HasFailure());
    const SeepageProblemCopy written = CopyCurrentProblem();

    const std::string first = WorkFolder() + "/first.wnd";
    ASSERT_EQ(SaveSeepageDataFile(first), 1);
    // Empties the tables, so that data left in memory cannot pass for data read from the file.
    StartNewSeepageProblem();
    ASSERT_EQ(LoadSeepageDataFile(first), 1);
    EXPECT_TRUE(messages.empty());
    ExpectSameProblem(written, CopyCurrentProblem());

    // Written again, the problem read gives the same bytes.
    const std::string second = WorkFolder() + "/second.wnd";
    ASSERT_EQ(SaveSeepageDataFile(second), 1);
    // Compared inside EXPECT_TRUE, so a mismatch does not print both files in full.
    EXPECT_TRUE(ReadWholeFile(first) == ReadWholeFile(second));
}

}  // namespace
