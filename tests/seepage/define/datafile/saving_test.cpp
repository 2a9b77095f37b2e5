// Saving never leaves a cut or corrupt data file behind, and the problem counts as saved only when it is.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/scalarfield/scalar_fields.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "tests/seepage/define/datafile/datafile_test_support.h"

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
        ScalarFields(node).boundaryFunction = static_cast<std::uint8_t>(c.boundaryFunction);
        ScalarFields(node).modifierFunction = static_cast<std::uint8_t>(c.modifierFunction);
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

// A file the program saves always reopens: a count beyond what the readers take, or a record numbered
// further ahead of the records before it than they allow, is refused before anything is written, and the
// message shows the line that would have carried it.
TEST_F(SavingTest, NumbersTheReadersWouldRefuseAreRefusedBeforeAnythingIsWritten) {
    // A mesh of node 1 and one node numbered `number`, as the node table holds it.
    static const auto KeepNodeOneAndAdd = [](int number) {
        NodeRecord node = g_nodes.Slot(1);
        g_nodes.Slots().assign(static_cast<std::size_t>(number), NodeRecord{});
        g_nodes.Slot(1) = node;
        node.number = number;
        g_nodes.Slot(number) = node;
    };
    const std::string path = PrepareTarget();
    struct Case {
        const char* what;
        std::function<void()> edit;
        const char* line;
    };
    const Case cases[] = {
        {"node 300,000 after node 1", [] { KeepNodeOneAndAdd(300'000); },
         " 300000 +0.0000e+000 +0.0000e+000 +0.0000e+000 +1.2500e+001 100000 +3.5000e-002"},
        {"flux section numbered far ahead of the one before it",
         [] {
             FluxSectionRecord section = g_fluxSections.Slot(2);
             section.number = 70'000;
             g_fluxSections.Slots().resize(70'000);
             g_fluxSections.Slot(70'000) = std::move(section);
         },
         " 70000     2"},
        {"function of more points than a file carries",
         [] { g_functionTables[1].Slot(2).points.resize(4'194'305); }, "     2 4194305"},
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
    // A dense mesh wider than five columns is written and read back whole.
    ASSERT_EQ(LoadSeepageDataFile(FixturePath("dam_v423.wnd")), 1);
    constexpr int kNodes = 100'001;
    NodeRecord node = g_nodes.Slot(8);
    g_nodes.Slots().resize(kNodes);
    for (int number = 9; number <= kNodes; ++number) {
        node.number = number;
        g_nodes.Slot(number) = node;
    }
    ASSERT_EQ(SaveSeepageDataFile(path), 1) << (messages.empty() ? "" : messages.back());
    ASSERT_EQ(LoadSeepageDataFile(path), 1) << (messages.empty() ? "" : messages.back());
    EXPECT_EQ(g_nodes.Count(), kNodes);
    EXPECT_EQ(g_nodes.Slot(kNodes).number, kNodes);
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
