// Import Functions of Mirren1 played by a headless script: boundary functions appended after the problem's
// own are numbered no higher than a node row holds, an import that would pass that number is refused whole,
// naming the function, and diffusion and adsorption functions are imported under their own titles.
#include <gtest/gtest.h>

#include <string>

#include "definecore/opensave/function_import.h"
#include "definecore/problem/problem_state.h"
#include "tests/framework/page/dialog_view_test.h"
#include "transport/define/datafile/transport_function_section.h"
#include "transport/files/transport_data_layout.h"

extern const vh::StringTable g_mirren1StringTable;

using namespace vh::transport;
using vh::definecore::FunctionRecord;
using vh::definecore::g_functionTables;

namespace {

class TransportFunctionImport : public DialogViewTest {
  protected:
    TransportFunctionImport()
        : DialogViewTest(g_mirren1StringTable, VH_FIXTURES "/../../resources/mirren1") {}

    void SetUp() override {
        DialogViewTest::SetUp();
        vh::definecore::SetFunctionSectionReader(TransportFunctionSections());
    }
    void TearDown() override {
        vh::definecore::SetFunctionSectionReader({});
        for (auto& table : g_functionTables) table.Clear();
        DialogViewTest::TearDown();
    }

    static vh::framework::ProblemTable<FunctionRecord>& Table(int kind) { return g_functionTables[kind - 1]; }

    // Functions 1 .. count of the kind, two points each.
    static void AddFunctions(int kind, int count) {
        for (int n = 1; n <= count; ++n) {
            FunctionRecord f;
            f.number = static_cast<std::uint8_t>(n);
            f.boundaryType = kind == kTransportBoundaryFunction ? 1 : 0;
            f.points = {{0.0f, 1.0f}, {1.0f, 2.0f}};
            ASSERT_EQ(Table(kind).Append(std::move(f)), n);
        }
    }
};

TEST_F(TransportFunctionImport, BoundaryFunctionsFollowTheProblemsOwnUpToTheLargestNumberANodeRowHolds) {
    // Two boundary functions, one of each other kind.
    const std::string file = std::string(VH_FIXTURES) + "/transport/every_section.mrn";
    struct Case {
        int kind;
        int held;
        int first;  // -1: refused
        int countAfter;
    };
    const Case cases[] = {
        {kTransportBoundaryFunction, 2, 3, 4},
        {kTransportBoundaryFunction, 97, 98, 99},
        {kTransportBoundaryFunction, 98, -1, 98},
        // No node row names a diffusion or an adsorption function.
        {kTransportDiffusionFunction, 99, 100, 100},
        {kTransportAdsorptionFunction, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " after " + std::to_string(c.held));
        Table(c.kind).Clear();
        ASSERT_NO_FATAL_FAILURE(AddFunctions(c.kind, c.held));
        UseScript("file " + file + "\nclick 520\nclick 1\nanswer ok\n");
        EXPECT_EQ(vh::definecore::ImportFunctions(nullptr, c.kind), c.first) << Log();
        EXPECT_EQ(Table(c.kind).Count(), c.countAfter);
        // The function that would pass 99 is named.
        EXPECT_EQ(Log().find("Not imported:") != std::string::npos, c.first < 0) << Log();
    }
}

}  // namespace
