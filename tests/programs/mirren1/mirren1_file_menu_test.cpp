// The File menu of Mirren DEFINE driven as the user drives it: a problem made from a seepage file is saved
// beside it and each Save puts it at the head of the recent files, and starts from the seepage problem's
// whole drawing; a problem opened from its own file leaves the list to Open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/core/data_file_path.h"
#include "framework/defaults/view_fonts.h"
#include "framework/page/page_state.h"
#include "framework/sketch/sketch_objects.h"
#include "framework/sketchtext/text_label.h"
#include "tests/programs/mirren1/mirren1_session.h"

using namespace vh::definecore;

namespace {

using Mirren1 = Mirren1Session;

// A new problem made from a seepage file takes the seepage problem's whole drawing (here one of every
// section), read from the built-in fonts: a drawing without FONTVIEW leaves no font of the problem before.
TEST_F(Mirren1, ANewProblemFromASeepageFileTakesItsWholeDrawingFromTheBuiltInFonts) {
    namespace fw = vh::framework;
    for (const bool fontView : {true, false}) {
        SCOPED_TRACE(fontView ? "with FONTVIEW" : "without FONTVIEW");
        const std::string site = folder_ + (fontView ? "/site.wnd" : "/plain.wnd");
        std::filesystem::copy_file(std::string(VH_FIXTURES) + "/../../examples/seepage/dam.wnd", site);
        std::ifstream in(std::string(VH_FIXTURES) + "/drawing/dam_v423.wn2", std::ios::binary);
        std::ostringstream read;
        read << in.rdbuf();
        std::string drawing = read.str();
        // Its pictures are not there: the question for them is answered No.
        for (std::size_t at; (at = drawing.find("@FOLDER@")) != std::string::npos;)
            drawing.replace(at, 8, folder_ + "/gone");
        if (!fontView) {
            const std::size_t from = drawing.find("FONTVIEW\r\n");
            drawing.erase(from, drawing.find("AXIS\r\n") - from);
        }
        std::ofstream(site.substr(0, site.size() - 1) + "2", std::ios::binary) << drawing;

        Start("command 103\nfile " + site + "\n");
        fw::g_textFont.faceName = "Leftover";
        fw::g_textFont.weight = 900;
        fw::g_fontSizes[fw::kAxisFontSize] = 30;
        Step();
        EXPECT_EQ(fw::g_dataFilePath, site.substr(0, site.size() - 4) + ".mrn") << log_.str();
        EXPECT_EQ(fw::g_textFont.faceName, fontView ? "Times New Roman" : "Arial");
        EXPECT_EQ(fw::g_textFont.weight, fontView ? 700 : 400);
        EXPECT_FLOAT_EQ(fw::g_fontSizes[fw::kAxisFontSize], fontView ? 12.0f : 10.0f);
        EXPECT_EQ(fw::g_pageUnits, fw::kPageUnitsMillimetres);
        EXPECT_FLOAT_EQ(fw::g_zoom, 1.5f);
        EXPECT_EQ(fw::g_sketchLines.Slots().size(), 3u);
        EXPECT_EQ(fw::g_sketchCircles.Slots().size(), 1u);
        EXPECT_FALSE(fw::g_textLabels.Slots().empty());
        EXPECT_TRUE(Close());
    }
}

TEST_F(Mirren1, APlainSaveOfAProblemMadeFromASeepageFileListsItAmongTheRecentFiles) {
    const std::string dam = folder_ + "/dam.wnd";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/../../examples/seepage/dam.wnd", dam);
    const std::string other = folder_ + "/other.mrn";
    // Import Wendal Mesh with no problem of its own yet makes a new one; Save As lists the new name.
    Start("command 103\nfile " + dam + "\ncommand 104\ncommand 105\nfile " + other + "\ncommand 104\n");
    Step();
    const std::string transport = folder_ + "/dam.mrn";
    EXPECT_EQ(vh::framework::g_dataFilePath, transport);
    EXPECT_EQ(g_nodes.Count(), 121);
    EXPECT_TRUE(vh::framework::RecentDataFiles().Entries().empty());
    EXPECT_EQ(RecentImportFiles().Entries(), std::vector<std::string>{dam});

    Step();
    EXPECT_TRUE(std::filesystem::is_regular_file(transport)) << log_.str();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder_ + "/dam.mr2"));
    EXPECT_EQ(vh::framework::RecentDataFiles().Entries(), std::vector<std::string>{transport});

    Step();
    EXPECT_EQ(vh::framework::RecentDataFiles().Entries(), (std::vector<std::string>{other, transport}));
    // Saved again under its new name, the problem made from the seepage file comes first again.
    Step();
    EXPECT_EQ(vh::framework::RecentDataFiles().Entries().front(), other);
    EXPECT_TRUE(Close());
}

TEST_F(Mirren1, APlainSaveOfAProblemOpenedFromItsOwnFileLeavesTheRecentFilesAlone) {
    const std::string own = folder_ + "/plume.mrn";
    std::filesystem::copy_file(std::string(VH_FIXTURES) + "/transport/every_section.mrn", own);
    Start("command 104\n", own);
    vh::framework::RecentDataFiles().Remove(own);
    Step();
    EXPECT_EQ(vh::framework::g_dataFilePath, own);
    EXPECT_TRUE(vh::framework::RecentDataFiles().Entries().empty()) << log_.str();
    EXPECT_TRUE(Close());
}

}  // namespace
