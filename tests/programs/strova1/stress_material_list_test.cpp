// View List of the Material Properties dialog: each material's rows, with the functions the analysis type
// gives materials and the parameters of its model under their long labels.
#include "stress/define/shell/stress_material_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/string_table.h"

extern const vh::StringTable g_strova1StringTable;

using namespace vh::stress;

namespace {

// The place in the vector follows the material number: clay, number 1, comes first and sand,
// number 4, comes fourth, with two free slots between. Sand's parameters run from 1 to 13, so a
// row's value tells which parameter it shows.
std::vector<StressMaterial> TwoMaterials() {
    StressMaterial clay = NewStressMaterial(1);
    clay.model = kLinearElastic;
    clay.parameters[0] = 20000.0f;
    clay.parameters[1] = 0.3f;
    clay.hFunction = 3;
    StressMaterial sand = NewStressMaterial(4);
    sand.model = kNonlinearElastic;
    sand.parameterType = kTotalParameters;
    sand.bFunction = 1;
    sand.aFunction = 2;
    for (int j = 0; j < 13; ++j) sand.parameters[j] = static_cast<float>(j + 1);
    return {clay, StressMaterial{}, StressMaterial{}, sand};
}

TEST(StressMaterialList, EachMaterialListsItsFunctionsByAnalysisAndItsModelsParameters) {
    vh::SetActiveStringTable(&g_strova1StringTable);
    // Clay takes rows 0 to 6, the empty row is 7 and sand takes 8 to 25.
    const std::vector<std::string> rows = StressMaterialListRows(TwoMaterials(), kLoadDeformationAnalysis);
    // 3 + B and A + 2 parameters, an empty row, 3 + B and A + 13 parameters; the free slots give nothing.
    ASSERT_EQ(rows.size(), 7u + 1u + 18u);
    EXPECT_EQ(rows[0], "Material\t1");
    EXPECT_EQ(rows[1], "Model\tLinear-Elastic");
    EXPECT_EQ(rows[2], "Parameter Type\tEffective");
    EXPECT_EQ(rows[3], "B-Coefficient Fn. #\t0");
    EXPECT_EQ(rows[4], "A-Coefficient Fn. #\t0");
    // Compares from the tab on, so only the value counts: 20000 with four decimals and a
    // three-digit exponent.
    EXPECT_EQ(rows[5].substr(rows[5].find('\t')), "\t2.0000e+004");
    EXPECT_EQ(rows[7], "");
    EXPECT_EQ(rows[8], "Material\t4");
    EXPECT_EQ(rows[10], "Parameter Type\tTotal");
    EXPECT_EQ(rows[11], "B-Coefficient Fn. #\t1");
    EXPECT_EQ(rows[12], "A-Coefficient Fn. #\t2");
    EXPECT_EQ(rows.back().substr(rows.back().find('\t')), "\t1.3000e+001");
    // A row whose label came up empty would begin with its tab, at position 0.
    for (const std::string& row : rows) {
        if (!row.empty()) {
            EXPECT_GT(row.find('\t'), 0u) << "a parameter without its label: " << row;
        }
    }

    struct Case {
        int analysis;
        std::size_t rows;
        const char* functionRow;
    };
    // Consolidation gives one function row instead of two, so clay has 3 + 1 + 2 = 6 rows and sand
    // 3 + 1 + 13 = 17. The in-situ analysis gives none, which leaves 5 and 16.
    const Case cases[] = {
        {kConsolidationAnalysis, 6u + 1u + 17u, "H-Modulus Fn. #\t3"},
        {kInsituAnalysis, 5u + 1u + 16u, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.analysis);
        const std::vector<std::string> listed = StressMaterialListRows(TwoMaterials(), c.analysis);
        EXPECT_EQ(listed.size(), c.rows);
        if (c.functionRow) {
            EXPECT_EQ(listed[3], c.functionRow);
        }
        // Searching backwards from position 0 can match only at the start of the row, so 0 means
        // that the row begins with this label.
        for (const std::string& row : listed) EXPECT_NE(row.rfind("B-Coefficient", 0), 0u) << row;
    }
}

}  // namespace
