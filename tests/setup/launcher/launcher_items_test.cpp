// The launcher's items: what a command string may say, which items its table offers where, and the
// folder its documents are looked for in.
#include "setup/launcher/launcher_items.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/base/string_table.h"
#include "setup/launcher/item_places.h"
#include "testsupport/test_folder.h"

// Checks how a command string becomes an action and a target, how the string table becomes the
// list of items, and how the launcher's folder leads to the documents. The list tests mix real and
// pretended surroundings: documents are files in a test folder, while programs exist only as names
// that a callback answers for. The string table is shared state, so the fixture activates it
// before anything is loaded and clears it afterwards. The table is declared outside the unnamed
// namespace, because inside it the name would mean a different object.
extern const vh::StringTable g_suitesetupStringTable;

namespace {

using vh::setup::ItemAction;
using vh::setup::LauncherItem;

// A program's target must be a bare name without a slash. A document's target may go down into
// folders, but a leading slash, a ".." part or an empty part, as in "docs//wendal1.md" or "docs/",
// refuses the whole command.
TEST(ItemCommand, ReadsEachKindAndRefusesATargetThatCouldLeaveItsPlace) {
    struct Case {
        const char* command;
        bool read;
        ItemAction action;
        const char* target;
    } cases[] = {
        {"program wendal1", true, ItemAction::StartProgram, "wendal1"},
        {"document README.md", true, ItemAction::OpenDocument, "README.md"},
        {"document docs/wendal1.md", true, ItemAction::OpenDocument, "docs/wendal1.md"},
        {"exit", true, ItemAction::Exit, ""},
        {"program ../wendal1", false, ItemAction::Exit, ""},
        {"program /usr/bin/wendal1", false, ItemAction::Exit, ""},
        {"program ..", false, ItemAction::Exit, ""},
        {"program ", false, ItemAction::Exit, ""},
        {"document /etc/passwd", false, ItemAction::Exit, ""},
        {"document ../notes.md", false, ItemAction::Exit, ""},
        {"document docs/../../notes.md", false, ItemAction::Exit, ""},
        {"document docs//wendal1.md", false, ItemAction::Exit, ""},
        {"document docs/", false, ItemAction::Exit, ""},
        {"run wendal1", false, ItemAction::Exit, ""},
        {"exit now", false, ItemAction::Exit, ""},
        {"", false, ItemAction::Exit, ""},
    };
    for (const Case& c : cases) {
        ItemAction action = ItemAction::Exit;
        std::string target;
        ASSERT_EQ(vh::setup::ParseItemCommand(c.command, action, target), c.read) << c.command;
        // For a refused command the action and target are not compared; Exit and the empty text in
        // those rows are only fillers.
        if (!c.read) continue;
        EXPECT_EQ(action, c.action) << c.command;
        EXPECT_EQ(target, c.target) << c.command;
    }
}

class LauncherItems : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_suitesetupStringTable);
        // The slash at the end matters, because file paths are made by plain joining: documents_ +
        // "README.md".
        documents_ = vh::test::MakeTestFolder("vh_launcher_items_") + "/";
        // This also creates docs itself, which must exist before the guide is written into it,
        // since a file stream makes no folders.
        std::filesystem::create_directories(documents_ + "docs/wendal3.md");  // a folder is no document
        std::ofstream(documents_ + "README.md") << "# Varnholt Office\n";
        std::ofstream(documents_ + "docs/wendal1.md") << "# Wendal DEFINE\n";
    }
    void TearDown() override {
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(documents_);
    }

    // Builds places in which just the given programs are found. The callback holds its own copy of
    // the set because it outlives this call, and it answers an empty path for an unknown name. The
    // paths need not exist: "wendal2" simply becomes "/suite/bin/wendal2".
    vh::setup::ItemPlaces Places(std::set<std::string> programs, bool opener) const {
        vh::setup::ItemPlaces places;
        places.findProgram = [programs](std::string_view name) {
            return programs.count(std::string(name)) ? "/suite/bin/" + std::string(name) : std::string();
        };
        places.documentsFolder = documents_;
        places.opener = opener ? "/usr/bin/xdg-open" : "";
        return places;
    }

    std::string documents_;
};

// Keeps the order of the items, so comparing the result checks their sequence as well as their
// presence.
std::vector<std::string> Labels(const std::vector<LauncherItem>& items) {
    std::vector<std::string> labels;
    for (const LauncherItem& item : items) labels.push_back(item.label);
    return labels;
}

// Documents depend on their file and on the opener, not on the program they describe: the second
// case offers the Wendal DEFINE guide although wendal1 is not found. In the first case wendal3 is
// found, yet it brings no guide, because docs/wendal3.md is a folder. Exit stays even when nothing
// else does.
TEST_F(LauncherItems, OffersOnlyTheProgramsFoundAndTheDocumentsThereWhenTheDesktopCanOpenThem) {
    struct Case {
        const char* what;
        std::set<std::string> programs;
        bool opener;
        std::vector<std::string> labels;
    } cases[] = {
        {"the programs built today",
         {"wendal1", "wendal2", "wendal3", "bravik2"},
         true,
         {"Wendal DEFINE", "Wendal SOLVE", "Wendal CONTOUR", "Bravik SOLVE", "View Installation Instructions",
          "Wendal DEFINE Guide", "Exit"}},
        {"programs built later appear in the suite's order",
         {"mirren3", "kaldor2"},
         true,
         {"Kaldor SOLVE", "Mirren CONTOUR", "View Installation Instructions", "Wendal DEFINE Guide", "Exit"}},
        {"no opener: no document", {"wendal2"}, false, {"Wendal SOLVE", "Exit"}},
        {"nothing found", {}, false, {"Exit"}},
    };
    for (const Case& c : cases) {
        const std::vector<LauncherItem> items = vh::setup::LoadLauncherItems(Places(c.programs, c.opener));
        EXPECT_EQ(Labels(items), c.labels) << c.what;
        for (const LauncherItem& item : items) {
            // A program's path is what the callback answered, a document's is the folder joined
            // with its target, and Exit has none.
            const std::string expected = item.action == ItemAction::StartProgram ? "/suite/bin/" + item.target
                                         : item.action == ItemAction::OpenDocument ? documents_ + item.target
                                                                                   : std::string();
            EXPECT_EQ(item.path, expected) << item.label;
        }
    }
}

// Every item of the table is read whole: a label without its description or command fails the test
// runner's missing-string check, a command that cannot be read is left out.
TEST_F(LauncherItems, EveryItemOfTheTableIsOfferedWhenAllIsThere) {
    std::set<std::string> programs;
    for (const char* product : {"wendal", "bravik", "strova", "kaldor", "mirren"})
        for (char kind : {'1', '2', '3'}) programs.insert(std::string(product) + kind);
    std::ofstream(documents_ + "docs/headless.md") << "# Running without a display\n";
    std::ofstream(documents_ + "docs/kaldor1.md") << "# Kaldor DEFINE\n";
    std::ofstream(documents_ + "docs/kaldor3.md") << "# Kaldor CONTOUR\n";
    // SetUp made a folder of this name, and it has to go before a file can take its place.
    std::filesystem::remove(documents_ + "docs/wendal3.md");
    std::ofstream(documents_ + "docs/wendal3.md") << "# Wendal CONTOUR\n";
    int labels = 0;
    // Asks for every number up to the limit instead of stopping at the first gap, so gaps in the
    // numbering do not hide later labels.
    for (int n = 1; n <= vh::setup::kMaxItems; ++n) {
        std::string label;
        if (vh::FindString(vh::setup::kItemLabelBase + n, label)) ++labels;
    }
    const std::vector<LauncherItem> items = vh::setup::LoadLauncherItems(Places(programs, true));
    // An item that is dropped makes the list shorter than the count of labels. A document added to
    // the table therefore needs its file written above, or this comparison fails.
    EXPECT_EQ(static_cast<int>(items.size()), labels);
    int startPrograms = 0;
    for (const LauncherItem& item : items) startPrograms += item.action == ItemAction::StartProgram;
    // Five products with three programs each: 5 x 3 = 15.
    EXPECT_EQ(startPrograms, 15);
}

// The last folder of the path gives way to share/doc/varnholt-office/, so "/usr/local/bin/" loses
// "bin/" and leads to "/usr/local/share/doc/varnholt-office/". The root and an empty path have no
// folder beside them and give an empty result.
TEST(DocumentsFolder, LiesBesideTheLaunchersFolder) {
    struct Case {
        const char* launcherFolder;
        const char* documents;
    } cases[] = {
        {"/usr/local/bin/", "/usr/local/share/doc/varnholt-office/"},
        {"/home/me/.local/bin/", "/home/me/.local/share/doc/varnholt-office/"},
        {"/src/build/release/programs/suitesetup/", "/src/build/release/programs/share/doc/varnholt-office/"},
        {"/", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vh::setup::DocumentsFolderOf(c.launcherFolder), c.documents) << c.launcherFolder;
}

}  // namespace
