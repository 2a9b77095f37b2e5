// The File menu of Mirren DEFINE driven as the user drives it: a problem made from a seepage file is saved
// beside it and each Save puts it at the head of the recent files; a problem opened from its own file
// leaves the list to Open.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "definecore/app/define_app.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/core/data_file_path.h"
#include "tests/programs/mirren1/mirren1_session.h"

using namespace vh::definecore;

namespace {

using Mirren1 = Mirren1Session;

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
