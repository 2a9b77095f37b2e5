// File / Import of Mirren1 as the program runs it on its problem: the concentration question's text, an
// update with the seepage mesh that keeps the problem's own data, and the qm sides it drops named; what an
// update takes of the seepage problem's drawing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "definecore/mesh/mesh_page_fit.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/problem_state.h"
#include "framework/axes/axis_settings.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/custom_colours.h"
#include "framework/defaults/view_fonts.h"
#include "framework/drawingfile/drawing_view_flags.h"
#include "framework/edgelist/edge_search.h"
#include "framework/page/page_state.h"
#include "framework/pictures/picture_list.h"
#include "framework/product/product_traits.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/problem/transport_node_fields.h"
#include "transport/define/problem/transport_tables.h"
#include "transport/define/shell/transport_define_traits.h"
#include "transport/define/shell/transport_import_command.h"

extern const vh::StringTable g_mirren1StringTable;

using namespace vh::definecore;
using namespace vh::transport;

namespace {

std::string Dam() {
    return std::string(VH_FIXTURES) + "/../../examples/seepage/dam.wnd";
}

std::string WholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The dam's mesh as site.wnd in a folder of its own, beside a drawing of every section (site.wn2, whose
// pictures are not there).
std::string SiteWithEveryDrawingSection(const std::string& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(Dam(), folder + "/site.wnd");
    std::string drawing = WholeFile(std::string(VH_FIXTURES) + "/drawing/dam_v423.wn2");
    for (std::size_t at; (at = drawing.find("@FOLDER@")) != std::string::npos;)
        drawing.replace(at, 8, folder);
    std::ofstream(folder + "/site.wn2", std::ios::binary) << drawing;
    return folder + "/site.wnd";
}

class TransportImport : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::framework::SetProductTraits(&traits_);
        // As the program's mesh layer fits the page of a mesh read without its drawing.
        SetProblemPageFitter(FitPageToMeshNodes);
        vh::SetActiveStringTable(&g_mirren1StringTable);
        previous_ = vh::SetMessageBoxHandler(
            [this](vh::Window*, const std::string& text, const std::string&, unsigned style) {
                messages.push_back(text);
                // A picture not found is not looked for: the test has no file dialog to answer.
                if (text.find("picture") != std::string::npos) return IDNO;
                return (style & MB_YESNO) == MB_YESNO ? IDYES : vh::DefaultMessageBoxAnswer(style);
            });
        g_problem.tables = ProblemTables{};
        TransportPart(g_problem);
    }
    void TearDown() override {
        SetProblemPageFitter(nullptr);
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
    TransportPart(g_problem).settings.convergence.maxIterations = 77;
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
    EXPECT_EQ(TransportPart(g_problem).settings.convergence.maxIterations, 77);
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

bool AskedForAPicture(const std::vector<std::string>& messages) {
    for (const std::string& text : messages)
        if (text.find("picture") != std::string::npos) return true;
    return false;
}

// An update takes the settings of the seepage problem's drawing, section by section, and keeps its own
// view flags, fonts, sketch, texts and pictures (the seepage drawing's pictures not even looked for); a
// save then writes what was taken beside what was kept.
TEST_F(TransportImport, AnUpdateTakesTheSeepageDrawingsSettingsAndKeepsItsOwnDrawing) {
    namespace fw = vh::framework;
    const std::string folder = ::testing::TempDir() + "/mirren1-update-drawing";
    const std::string site = SiteWithEveryDrawingSection(folder);
    ASSERT_EQ(LoadTransportDataFile(Dam(), g_problem, TransportOpenType::NewFromSeepage), 1);
    fw::g_textFont.faceName = "Own Face";
    fw::g_sketchLines.Slots().assign(1, fw::SketchLine{});
    fw::g_sketchLines.Slots()[0].number = 1;
    fw::g_sketchLines.Slots()[0].x2 = 7.0f;
    fw::g_textLabels.Slots().clear();
    const fw::DrawingViewFlags& flags = fw::ViewFlagsOfDrawingFile();
    const std::vector<std::int32_t> ownFlags(flags.flags, flags.flags + flags.count + 1);
    const std::size_t ownPictures = fw::g_pictures.size();
    messages.clear();

    ASSERT_EQ(UpdateTransportProblemFromSeepage(site), 1);
    EXPECT_TRUE(messages.empty()) << messages.front();
    struct Taken {
        const char* section;
        double value;
        double expected;
    } const taken[] = {
        {"PAGE units", static_cast<double>(fw::g_pageUnits), fw::kPageUnitsMillimetres},
        {"PAGE size", fw::g_pageSize[0], 297},
        {"PAGE origin", fw::g_pageOrigin[1], 15},
        {"ENGINEERING scale", fw::g_verticalScale, 250},
        {"AXIS increments", static_cast<double>(fw::g_axisSettings.xIncrements), 8},
        {"AXIS top", fw::g_axisSettings.yMax, 50},
        {"ZOOM", fw::g_zoom, 1.5},
        {"GRID shown", static_cast<double>(fw::g_gridShown), 1},
        {"GRID spacing", fw::g_gridSpacing[1], 5},
        {"CUSTCOLORS", static_cast<double>(fw::g_customColours[14] & 0xFFFFFF), 0xA0B4C8},
    };
    for (const Taken& t : taken) EXPECT_DOUBLE_EQ(t.value, t.expected) << t.section;
    EXPECT_EQ(fw::g_axisSettings.xTitle, "Distance (ft)");
    // VIEW, FONTVIEW, TEXT, LINE, CIRCLE, ARC and IMAGE are read past.
    EXPECT_EQ(std::vector<std::int32_t>(flags.flags, flags.flags + flags.count + 1), ownFlags);
    EXPECT_EQ(fw::g_textFont.faceName, "Own Face");
    ASSERT_EQ(fw::g_sketchLines.Slots().size(), 1u);
    EXPECT_EQ(fw::g_sketchLines.Slots()[0].x2, 7.0f);
    EXPECT_TRUE(fw::g_sketchCircles.Slots().empty());
    EXPECT_TRUE(fw::g_textLabels.Slots().empty());
    EXPECT_EQ(fw::g_pictures.size(), ownPictures);
    EXPECT_FALSE(AskedForAPicture(messages));

    fw::SetDataFilePath(folder + "/site.mrn");
    ASSERT_EQ(SaveProblemFiles(), 1);
    const std::string saved = WholeFile(folder + "/site.mr2");
    for (const char* kept : {"ZOOM\r\n+1.5000e+000\r\n", "GRID\r\n  1   0 +2.5000e+000 +5.0000e+000\r\n",
                             "\r\n   200   180   160\r\n", "\r\nOwn Face\r\n", "\r\nDistance (ft)\r\n",
                             "LINE          1\r\n    1 +0.0000e+000 +0.0000e+000 +7.0000e+000"})
        EXPECT_NE(saved.find(kept), std::string::npos) << kept << "\n" << saved;
    fw::SetDataFilePath("");
    std::filesystem::remove_all(folder);
}

}  // namespace
