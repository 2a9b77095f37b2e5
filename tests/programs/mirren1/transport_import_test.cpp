// File / Import of Mirren1 as the program runs it on its problem: the concentration question's text, an
// update with the seepage mesh that keeps the problem's own data, and the qm sides it drops named.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/edgelist/edge_search.h"
#include "framework/page/page_state.h"
#include "framework/product/product_traits.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/problem/transport_current_problem.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/shell/transport_define_traits.h"
#include "transport/define/shell/transport_import_command.h"

extern const vh::StringTable g_mirren1StringTable;

using namespace vh::definecore;
using namespace vh::transport;

namespace {

std::string Dam() {
    return std::string(VH_FIXTURES) + "/../../examples/seepage/dam.wnd";
}

class TransportImport : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::SetProductTraits(&traits_);
        vh::SetActiveStringTable(&g_mirren1StringTable);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages.push_back(text);
                return (style & MB_YESNO) == MB_YESNO ? IDYES : vh::DefaultMessageBoxAnswer(style);
            });
        g_problem.tables = ProblemTables{};
        TransportPart(g_problem);
    }
    void TearDown() override {
        vh::SetMessageBoxHandler(previous_);
        vh::SetActiveStringTable(nullptr);
        vh::framework::SetProductTraits(nullptr);
    }

    std::vector<std::string> messages;
    TransportDefineTraits traits_;
    vh::MessageBoxHandler previous_;
};

TEST_F(TransportImport, TheConcentrationQuestionWarnsOfOverwritingOnlyForAnUpdate) {
    for (const bool update : {false, true}) {
        messages.clear();
        EXPECT_TRUE(AskUseSeepageConcentrations(nullptr, update));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].find("Would you like to use the Wendal-defined concentrations"), 0u);
        EXPECT_EQ(messages[0].find("overwrite any previously-defined") != std::string::npos, update);
        EXPECT_NE(messages[0].find("you should manually update your Mirren concentration"),
                  std::string::npos);
    }
}

TEST_F(TransportImport, AnUpdateKeepsTheProblemsOwnDataAndNamesTheQmSidesItDrops) {
    ASSERT_EQ(LoadTransportDataFile(Dam(), g_problem, TransportOpenType::NewFromSeepage), 1);
    CurrentTransportSettings().convergence.maxIterations = 77;
    int position = 0;
    ASSERT_TRUE(
        vh::framework::FindEdgeByNodes(1, 2, g_edges.data(), static_cast<int>(g_edges.size()), position));
    ScalarFields(g_edges[static_cast<std::size_t>(position)]).hasBoundary = 1;
    // A side the dam's mesh does not have.
    EdgeRecord gone;
    gone.node1 = 1;
    gone.node2 = 121;
    ScalarFields(gone).hasBoundary = 1;
    g_edges.push_back(gone);
    g_modified = 0;
    messages.clear();
    EXPECT_EQ(UpdateTransportProblemFromSeepage(Dam()), 1);
    EXPECT_EQ(g_modified, 1);
    EXPECT_EQ(CurrentTransportSettings().convergence.maxIterations, 77);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("1-121"), std::string::npos) << messages[0];
}

TEST_F(TransportImport, AnUpdateFromAFileThatCannotBeReadChangesNothing) {
    ASSERT_EQ(LoadTransportDataFile(Dam(), g_problem, TransportOpenType::NewFromSeepage), 1);
    g_modified = 0;
    vh::framework::g_horizontalScale = 123.0f;
    EXPECT_EQ(UpdateTransportProblemFromSeepage(Dam() + ".missing"), 0);
    EXPECT_EQ(g_modified, 0);
    EXPECT_EQ(g_nodes.Count(), 121);
    EXPECT_EQ(vh::framework::g_horizontalScale, 123.0f);  // the page is the problem's still
}

// The update takes the page and scale of the seepage problem's drawing (dam.wn2: 10.5 x 8 inches at
// 1:65 in metres), and its own view settings stay.
TEST_F(TransportImport, AnUpdateTakesThePageAndScaleOfTheSeepageDrawing) {
    ASSERT_EQ(LoadTransportDataFile(Dam(), g_problem, TransportOpenType::NewFromSeepage), 1);
    vh::framework::g_horizontalScale = vh::framework::g_verticalScale = 123.0f;
    vh::framework::g_pageSize[0] = 3;
    messages.clear();
    EXPECT_EQ(UpdateTransportProblemFromSeepage(Dam()), 1);
    EXPECT_FLOAT_EQ(vh::framework::g_horizontalScale, 65.0f);
    EXPECT_FLOAT_EQ(vh::framework::g_verticalScale, 65.0f);
    EXPECT_DOUBLE_EQ(vh::framework::g_pageSize[0], 10.5);
    EXPECT_TRUE(messages.empty());

    // Without a drawing beside the seepage file the user is told, and the page is fitted to the mesh.
    const std::string alone = ::testing::TempDir() + "/mirren1-update-alone.wnd";
    std::filesystem::copy_file(Dam(), alone, std::filesystem::copy_options::overwrite_existing);
    vh::framework::g_horizontalScale = 123.0f;
    EXPECT_EQ(UpdateTransportProblemFromSeepage(alone), 1);
    std::filesystem::remove(alone);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find("Cannot read secondary file."), 0u);
    EXPECT_NE(vh::framework::g_horizontalScale, 123.0f);
}

}  // namespace
