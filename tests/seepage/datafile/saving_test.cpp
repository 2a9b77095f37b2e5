// Saving never leaves a cut or corrupt data file behind, and the problem counts as saved only when it is.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "seepage/datafile/seepage_data_file.h"
#include "tests/seepage/datafile/datafile_test_support.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

const char kOldContent[] = " FILEINFO\r\n WENDAL 4.23\r\n";

class SavingTest : public SeepageFileTest {
  protected:
    // A target that already holds a file, and a problem with unsaved changes.
    std::string PrepareTarget() {
        const std::string path = WorkFolder() + "/dam.wnd";
        WriteWholeFile(path, kOldContent);
        EXPECT_EQ(LoadSeepageDataFile(FixturePath("dam_v423.wnd")), 1);
        g_modified = 1;
        return path;
    }

    // The refused save changed nothing on disk and left no temporary file.
    void ExpectOldFileUntouched(const std::string& path) {
        EXPECT_EQ(ReadWholeFile(path), kOldContent);
        EXPECT_EQ(FilesIn(WorkFolder()), std::vector<std::string>{"dam.wnd"});
        EXPECT_EQ(g_modified, 1);
    }
};

TEST_F(SavingTest, SuccessfulSaveReplacesTheFileAndClearsTheModifiedFlag) {
    const std::string path = PrepareTarget();
    ASSERT_EQ(SaveSeepageDataFile(path), 1);
    EXPECT_EQ(ReadWholeFile(path), ReadWholeFile(FixturePath("dam_v423.wnd")));
    EXPECT_EQ(FilesIn(WorkFolder()), std::vector<std::string>{"dam.wnd"});
    EXPECT_EQ(g_modified, 0);
    EXPECT_TRUE(messages.empty());
}

// The packed NODE field has two digits per function number; a larger number would be read back as a
// different function and shift the fields after it.
TEST_F(SavingTest, NodeFunctionNumbersBeyondTwoDigitsAreRefusedNamingNodeAndFunction) {
    struct Case {
        int node;
        int boundaryFunction, modifierFunction;
        const char* message;
    };
    const Case cases[] = {
        {3, 100, 1, "Node 3 uses function 100.\nFunction numbers above 99 cannot be saved in the data file."},
        {6, 0, 255, "Node 6 uses function 255.\nFunction numbers above 99 cannot be saved in the data file."},
    };
    const std::string path = PrepareTarget();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        NodeRecord& node = g_nodes.Slot(c.node);
        const NodeRecord kept = node;
        node.boundaryFunction = static_cast<std::uint8_t>(c.boundaryFunction);
        node.modifierFunction = static_cast<std::uint8_t>(c.modifierFunction);
        messages.clear();
        EXPECT_EQ(SaveSeepageDataFile(path), 0);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        ExpectOldFileUntouched(path);
        node = kept;
    }
    EXPECT_EQ(SaveSeepageDataFile(path), 1);  // 99 and below fit
}

// Node numbers of six digits in all eight slots make an element line longer than readers take.
TEST_F(SavingTest, LineLongerThanReadersTakeIsRefused) {
    const std::string path = PrepareTarget();
    ElementRecord& element = g_elements.Slot(2);
    for (int k = 0; k < kElementNodeSlots; ++k) element.nodes[k] = 100001 + k;
    EXPECT_EQ(SaveSeepageDataFile(path), 0);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Numbers too large for the data file.  Line:\n     2 100001 100002 100003 100004 100005 100006 "
              "100007 "
              "100008     2     4 +1.0000e+000   0   0");
    ExpectOldFileUntouched(path);
}

// A count or record number wider than its five columns would give a file the readers refuse: the problem
// is not written, and the message shows the line that would have carried the number.
TEST_F(SavingTest, NumbersBeyondTheirColumnsAreRefusedBeforeAnythingIsWritten) {
    const std::string path = PrepareTarget();
    struct Case {
        const char* what;
        std::function<void()> edit;
        const char* line;
    };
    const Case cases[] = {
        {"node numbered past the columns",
         [] {
             NodeRecord node = g_nodes.Slot(8);
             node.number = 100000;
             g_nodes.Slots().resize(100000);
             g_nodes.Slot(100000) = node;
         },
         " NODE       100000"},
        {"flux section of too many segments", [] { g_fluxSections.Slot(2).segments.resize(100000); },
         "     2 100000"},
        {"function of too many points", [] { g_functionTables[1].Slot(2).points.resize(100000); },
         "     2 100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(LoadSeepageDataFile(FixturePath("dam_v423.wnd")), 1);
        g_modified = 1;
        c.edit();
        messages.clear();
        EXPECT_EQ(SaveSeepageDataFile(path), 0);
        EXPECT_EQ(messages, std::vector<std::string>{
                                std::string("Numbers too large for the data file.  Line:\n") + c.line});
        ExpectOldFileUntouched(path);
    }
    // The widest number that fits is written and read back.
    ASSERT_EQ(LoadSeepageDataFile(FixturePath("dam_v423.wnd")), 1);
    NodeRecord node = g_nodes.Slot(8);
    node.number = 99999;
    g_nodes.Slots().resize(99999);
    g_nodes.Slot(99999) = node;
    ASSERT_EQ(SaveSeepageDataFile(path), 1);
    ASSERT_EQ(LoadSeepageDataFile(path), 1);
    EXPECT_EQ(g_nodes.Count(), 99999);
}

TEST_F(SavingTest, FolderThatCannotTakeTheFileIsReported) {
    PrepareTarget();
    EXPECT_EQ(SaveSeepageDataFile(WorkFolder() + "/no such folder/dam.wnd"), 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot open file."});
    EXPECT_EQ(g_modified, 1);
}

// A disk that fills up during the save: the previous file stays whole.
TEST_F(SavingTest, WriteFailureMidwayKeepsThePreviousFile) {
    const std::string path = PrepareTarget();
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previousLimit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
    rlimit small = previousLimit;
    small.rlim_cur = 1500;  // less than the problem's file, more than the old one
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int saved = SaveSeepageDataFile(path);
    setrlimit(RLIMIT_FSIZE, &previousLimit);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(saved, 0);
    EXPECT_EQ(messages, std::vector<std::string>{"Cannot write to disk."});
    ExpectOldFileUntouched(path);
}

}  // namespace
