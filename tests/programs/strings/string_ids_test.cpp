// Every string id that a program's code or interface resources name is in the program's string table,
// so that no message box, prompt, tool tip or file filter comes up empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

#include "framework/app/frame_window.h"
#include "framework/core/text_file.h"
#include "platform/base/string_table.h"
#include "platform/ui/ui_resources.h"
#include "tests/programs/strings/string_id_scan.h"

#ifdef VH_HAS_WENDAL1
// These declarations stand outside the unnamed namespace, since inside it each would name a
// separate table with internal linkage. The guard around each one is repeated around the test that
// uses it, so a build without a program never refers to its table. A new program needs both, and a
// CONTOUR program also a guarded row in the test of the text-file readers.
extern const vh::StringTable g_wendal1StringTable;
#endif
#ifdef VH_HAS_WENDAL2
extern const vh::StringTable g_wendal2StringTable;
#endif
#ifdef VH_HAS_WENDAL3
extern const vh::StringTable g_wendal3StringTable;
#endif
#ifdef VH_HAS_BRAVIK1
extern const vh::StringTable g_bravik1StringTable;
#endif
#ifdef VH_HAS_BRAVIK2
extern const vh::StringTable g_bravik2StringTable;
#endif
#ifdef VH_HAS_BRAVIK3
extern const vh::StringTable g_bravik3StringTable;
#endif
#ifdef VH_HAS_STROVA1
extern const vh::StringTable g_strova1StringTable;
#endif
#ifdef VH_HAS_STROVA2
extern const vh::StringTable g_strova2StringTable;
#endif
#ifdef VH_HAS_STROVA3
extern const vh::StringTable g_strova3StringTable;
#endif
#ifdef VH_HAS_KALDOR1
extern const vh::StringTable g_kaldor1StringTable;
#endif
#ifdef VH_HAS_KALDOR2
extern const vh::StringTable g_kaldor2StringTable;
#endif
#ifdef VH_HAS_KALDOR3
extern const vh::StringTable g_kaldor3StringTable;
#endif
#ifdef VH_HAS_MIRREN1
extern const vh::StringTable g_mirren1StringTable;
#endif
#ifdef VH_HAS_MIRREN2
extern const vh::StringTable g_mirren2StringTable;
#endif
#ifdef VH_HAS_MIRREN3
extern const vh::StringTable g_mirren3StringTable;
#endif
#ifdef VH_HAS_SUITESETUP
extern const vh::StringTable g_suitesetupStringTable;
#endif

namespace {

using vh::testing_support::ScanStringIds;
using vh::testing_support::StringIdUses;
using vh::testing_support::UnrunStringIds;

// Ids that shared code compiled into a program names but that the program never shows: the code is not
// run there, or runs there under rules that keep it from showing them. Each entry must still be needed.
struct UnrunIds {
    // Must equal the name handed to CheckCodeIds, such as "strova1"; a row with another spelling
    // is skipped by both of its loops.
    const char* program;
    // Spelled as the scan reports places, relative to the top of the tree, because it is compared
    // as plain text.
    const char* file;
    std::set<int> ids;
    // Ends the failure message after "left out because", so it is written as a clause without a
    // capital or full stop.
    const char* why;
};
const UnrunIds kUnrunIds[] = {
    {"bravik3",
     "slope/files/data_file_reader.cpp",
     {1680, 2768, 2769},
     "the display reads the data file under rules that tell no assumption made about an older file"},
    {"strova1", "definecore/verify/field_verify_chain.cpp", {1313, 1393}, "its Verify runs its own chain"},
    {"strova1", "definecore/scalarfield/plan_view_switch.cpp", {40007}, "a stress problem has no plan view"},
    {"strova3",
     "contourcore/timeincrements/time_increments_dialog.cpp",
     {1522},
     "a stress analysis is never steady-state"},
    {"strova3",
     "contourcore/results/step_load_messages.cpp",
     {1947},
     "its step loading tells of no missing files"},
    {"mirren1",
     "definecore/verify/field_verify_chain.cpp",
     {1305, 1306, 1307, 1311, 1312, 1313, 1393},
     "its Verify runs its own chain"},
    {"mirren1",
     "definecore/meshtools/material_dialog_rows.h",
     {1256},
     "its material dialog has no Delete: the materials come from the seepage mesh"},
};

// A file that cannot be opened gives an empty string, not an error; CheckCodeIds catches that when
// it finds no sources in the list.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Empty lines are dropped, so a line break at the end of a list adds no empty path:
// "a.cpp\n\nb.cpp\n" gives two entries.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// FindString takes no table and looks in the active one, so the table is made active just for this
// call. Afterwards there is no active table, whatever was set before; a test that needs its own
// must set it again.
bool HasText(const vh::StringTable& table, int id, std::string& text) {
    vh::SetActiveStringTable(&table);
    const bool found = vh::FindString(id, text);
    vh::SetActiveStringTable(nullptr);
    return found;
}

// The part of a command string: 0 the prompt, 1 the tool tip, 2 a bar's caption.
std::string Part(const std::string& text, int part) {
    // The parts are separated by line breaks. "Opens a mesh\nOpen" gives "Opens a mesh" for part
    // 0, "Open" for part 1 and an empty string for part 2. A part that is there but empty gives
    // the same result as one that is absent.
    std::istringstream in(text);
    std::string piece;
    for (int i = 0; i <= part; ++i)
        if (!std::getline(in, piece)) return {};
    return piece;
}

// Works in two directions: each id the scan returns must have a text, and each excuse in kUnrunIds
// for this program must still be earned. Ids left out by the scan reach only the second check.
void CheckCodeIds(const std::string& program, const vh::StringTable& table) {
    const std::vector<std::string> sources = Lines(ReadText(VH_SOURCE_LISTS "/" + program + "_sources.txt"));
    // An empty list would give no uses, and the first loop would then pass without having checked
    // anything. The assertion leaves only this function, so the caller still goes on to the
    // resources.
    ASSERT_FALSE(sources.empty()) << program;
    UnrunStringIds unrun;
    // Inserting rather than assigning lets several rows for the same file of a program add up.
    for (const UnrunIds& entry : kUnrunIds)
        if (program == entry.program) unrun[entry.file].insert(entry.ids.begin(), entry.ids.end());
    StringIdUses leftOut;
    const StringIdUses uses = ScanStringIds(VH_SOURCE_DIR, sources, unrun, &leftOut);
    std::string text;
    for (const auto& [id, places] : uses) {
        // One id is looked up once however many places name it; the places serve only the message.
        if (HasText(table, id, text)) continue;
        std::string where;
        for (const auto& place : places) where += " " + place.file + ":" + std::to_string(place.line);
        // Does not stop the loop, so a single run lists all the missing ids.
        ADD_FAILURE() << program << ": string " << id << " is missing, named at" << where;
    }
    // Keeps the list of excuses from going stale: a row fails once its file stops naming the id,
    // or once the table gains a text for it.
    for (const UnrunIds& entry : kUnrunIds) {
        if (program != entry.program) continue;
        for (int id : entry.ids) {
            const auto found = leftOut.find(id);
            // leftOut is keyed by id alone, so the file is compared too; otherwise the same id
            // left out through another row would keep this one alive.
            const bool named = found != leftOut.end() &&
                               std::any_of(found->second.begin(), found->second.end(),
                                           [&](const auto& place) { return place.file == entry.file; });
            EXPECT_TRUE(named) << program << ": " << entry.file << " no longer names string " << id
                               << ", left out because " << entry.why;
            // With a text in the table the id would pass the first loop anyway, so the excuse has
            // no more use.
            EXPECT_FALSE(HasText(table, id, text)) << program << ": string " << id << " has a text now; "
                                                   << entry.file << " need not be excused";
        }
    }
}

// Each kind of resource uses another part of its string: tool bars the caption and their buttons
// the tool tip, menu commands the prompt, status panes the first part as the text that sets their
// width.
void CheckResourceIds(const std::string& program, const vh::StringTable& table) {
    // The program's resources over the shared sets they extend, as the program has them.
    std::string error;
    ASSERT_TRUE(vh::LoadUiResourcesFromFolder(VH_SOURCE_DIR "/resources/" + program, error)) << error;
    // A copy, because the active set is emptied on the next line so that this program's resources
    // do not stay behind for later tests.
    const vh::UiResources resources = vh::ActiveUiResources();
    vh::SetUiResources({});
    // Tells two failures apart: no string under the id, and a string that lacks the wanted part. A
    // command with the text "Opens a mesh" alone has its prompt but fails as a button, which needs
    // part 1.
    auto expect = [&](int id, int part, const std::string& what) {
        std::string text;
        if (!HasText(table, id, text))
            ADD_FAILURE() << program << ": string " << id << " (" << what << ") is missing";
        else if (Part(text, part).empty())
            ADD_FAILURE() << program << ": string " << id << " (" << what << ") has no part " << part
                          << ": \"" << text << "\"";
    };
    for (const auto& [id, bar] : resources.toolBars) {
        expect(id, 2, "caption of tool bar " + bar.caption);
        // A 0 in the list names no command and has no tool tip to look up.
        for (int command : bar.buttons)
            if (command != 0) expect(command, 1, "tool tip of a button of " + bar.caption);
    }
    // Menu items show their prompts where there is a status bar to show them in: those of the frame's menu.
    // A dialog's right-button menu and a tool window's own menu have none.
    const bool statusBar = !resources.statusBars.empty();
    // A std::function and not auto, because the lambda calls itself for the items of a popup, to
    // any depth. The popup itself needs no string; only the commands in it do.
    std::function<void(const std::vector<vh::MenuItem>&)> items = [&](const std::vector<vh::MenuItem>& list) {
        for (const vh::MenuItem& item : list) {
            if (item.kind == vh::MenuItem::Popup) items(item.items);
            if (item.kind == vh::MenuItem::Command && statusBar)
                expect(item.command, 0, "prompt of " + item.text);
        }
    };
    // A program without a frame menu has no prompts to check, which is not a failure.
    if (const auto frameMenu = resources.menus.find(vh::framework::kFrameMenu);
        frameMenu != resources.menus.end())
        items(frameMenu->second.items);
    // A pane needs a string only if nothing else gives its width. One with a positive id but a
    // size text, a width or a pixel count of its own is passed over.
    for (const auto& [id, bar] : resources.statusBars)
        for (const vh::StatusPane& pane : bar.panes)
            if (pane.id > 0 && pane.sizeText.empty() && pane.width == 0 && pane.pixels == 0)
                expect(pane.id, 0, "width of a status pane");
}

TEST(StringIds, TheScanFindsEveryWayTheCodeNamesAnId) {
    const std::string folder = VH_FIXTURES "/string_ids";
    // The fixture folder serves as the source root too, so places come back as "messages.cpp" and
    // not as full paths.
    const StringIdUses uses = ScanStringIds(folder, {folder + "/messages.cpp", folder + "/texts.cpp"});
    std::set<int> found;
    for (const auto& [id, places] : uses) found.insert(id);
    // 9 a literal, 10 a constant of the file, 11 one of its header, 12 and 13 both sides of a choice, 14 a
    // function of the header, 15 a parameter's default, 16 a prompt field, 17 a message-id struct's field,
    // 18 and 19 a text table the code uses, 22 to 24 the messages of the text-file profile it sets; 0 and -1
    // mean no text, an unused table, a profile's sizes and a control id count for nothing.
    EXPECT_EQ(found, (std::set<int>{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 22, 23, 24}));
    ASSERT_FALSE(uses.at(10).empty());
    EXPECT_EQ(uses.at(10).front().file, "messages.cpp");
    // Tied to the fixture's layout: a line added above this place in messages.cpp changes the
    // number expected here.
    EXPECT_EQ(uses.at(10).front().line, 14);
}

// The excuse names messages.cpp for both 9 and 18. It removes 9, but 18 stays in the result since
// another file names it, and 10 stays because no excuse mentions it.
TEST(StringIds, CodeNeverRunIsLeftOutOnlyInTheFileNamedForIt) {
    const std::string folder = VH_FIXTURES "/string_ids";
    StringIdUses leftOut;
    // 9 is named in messages.cpp, 18 only in texts.cpp.
    const StringIdUses uses = ScanStringIds(folder, {folder + "/messages.cpp", folder + "/texts.cpp"},
                                            {{"messages.cpp", {9, 18}}}, &leftOut);
    EXPECT_EQ(uses.count(9), 0u);
    // Must stop the test on failure, since the next line reads the entry for 9.
    ASSERT_EQ(leftOut.count(9), 1u);
    EXPECT_EQ(leftOut.at(9).front().file, "messages.cpp");
    EXPECT_EQ(uses.count(18), 1u);
    EXPECT_EQ(leftOut.count(18), 0u);
    EXPECT_EQ(uses.count(10), 1u);
}

// The CONTOUR programs' readers of text files tell a failure in their own program's texts: the shared
// framework table holds other texts under the ids the display's Part gives these messages ("Export" and
// " of "), so a failed read once showed a dialog's title.
TEST(StringIds, TheContourReadersTellTheirFailuresInTheirProgramsTexts) {
    // Holds only the programs in this build, and may be empty; the loop below then has nothing to
    // check.
    const std::vector<std::pair<const char*, const vh::StringTable*>> tables = {
#ifdef VH_HAS_WENDAL3
        {"wendal3", &g_wendal3StringTable},
#endif
#ifdef VH_HAS_BRAVIK3
        {"bravik3", &g_bravik3StringTable},
#endif
#ifdef VH_HAS_STROVA3
        {"strova3", &g_strova3StringTable},
#endif
#ifdef VH_HAS_KALDOR3
        {"kaldor3", &g_kaldor3StringTable},
#endif
#ifdef VH_HAS_MIRREN3
        {"mirren3", &g_mirren3StringTable},
#endif
    };
    // One profile serves all these programs, so every table must hold the same three texts under
    // the same ids.
    const vh::framework::TextFileProfile& profile = vh::framework::kContourTextFiles;
    for (const auto& [program, table] : tables) {
        std::string memory, write, read;
        // The text is compared only if the id was found; the message then shows what the table
        // holds instead.
        EXPECT_TRUE(HasText(*table, profile.memoryMessageId, memory) &&
                    memory == "Not enough memory available.")
            << program << ": " << memory;
        EXPECT_TRUE(HasText(*table, profile.writeMessageId, write) && write == "Cannot write to disk.")
            << program << ": " << write;
        EXPECT_TRUE(HasText(*table, profile.readMessageId, read) && read == "Cannot open file.")
            << program << ": " << read;
    }
}

#ifdef VH_HAS_WENDAL1
// The name chooses the source list, the resource folder and the excuses, so it must belong to the
// table passed with it. The tests below follow the same pattern.
TEST(StringIds, Wendal1HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("wendal1", g_wendal1StringTable);
    CheckResourceIds("wendal1", g_wendal1StringTable);
}
#endif

#ifdef VH_HAS_WENDAL2
TEST(StringIds, Wendal2HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("wendal2", g_wendal2StringTable);
    CheckResourceIds("wendal2", g_wendal2StringTable);
}
#endif

#ifdef VH_HAS_WENDAL3
TEST(StringIds, Wendal3HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("wendal3", g_wendal3StringTable);
    CheckResourceIds("wendal3", g_wendal3StringTable);
}
#endif

#ifdef VH_HAS_BRAVIK1
TEST(StringIds, Bravik1HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("bravik1", g_bravik1StringTable);
    CheckResourceIds("bravik1", g_bravik1StringTable);
}
#endif

#ifdef VH_HAS_BRAVIK2
TEST(StringIds, Bravik2HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("bravik2", g_bravik2StringTable);
    CheckResourceIds("bravik2", g_bravik2StringTable);
}
#endif

#ifdef VH_HAS_BRAVIK3
TEST(StringIds, Bravik3HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("bravik3", g_bravik3StringTable);
    CheckResourceIds("bravik3", g_bravik3StringTable);
}
#endif

#ifdef VH_HAS_STROVA1
// Two excuses apply here: 1313 and 1393 in the verify chain and 40007 in the plan view switch must
// still be named there and have no text in this table.
TEST(StringIds, Strova1HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("strova1", g_strova1StringTable);
    CheckResourceIds("strova1", g_strova1StringTable);
}
#endif

#ifdef VH_HAS_STROVA2
TEST(StringIds, Strova2HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("strova2", g_strova2StringTable);
    CheckResourceIds("strova2", g_strova2StringTable);
}
#endif

#ifdef VH_HAS_STROVA3
TEST(StringIds, Strova3HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("strova3", g_strova3StringTable);
    CheckResourceIds("strova3", g_strova3StringTable);
}
#endif

#ifdef VH_HAS_KALDOR1
TEST(StringIds, Kaldor1HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("kaldor1", g_kaldor1StringTable);
    CheckResourceIds("kaldor1", g_kaldor1StringTable);
}
#endif

#ifdef VH_HAS_KALDOR2
TEST(StringIds, Kaldor2HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("kaldor2", g_kaldor2StringTable);
    CheckResourceIds("kaldor2", g_kaldor2StringTable);
}
#endif

#ifdef VH_HAS_KALDOR3
TEST(StringIds, Kaldor3HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("kaldor3", g_kaldor3StringTable);
    CheckResourceIds("kaldor3", g_kaldor3StringTable);
}
#endif

#ifdef VH_HAS_MIRREN1
// Has the most excuses, eight ids over two files; giving the table a text for one of them means
// taking that id out of kUnrunIds.
TEST(StringIds, Mirren1HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("mirren1", g_mirren1StringTable);
    CheckResourceIds("mirren1", g_mirren1StringTable);
}
#endif

#ifdef VH_HAS_MIRREN2
TEST(StringIds, Mirren2HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("mirren2", g_mirren2StringTable);
    CheckResourceIds("mirren2", g_mirren2StringTable);
}
#endif

#ifdef VH_HAS_MIRREN3
TEST(StringIds, Mirren3HasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("mirren3", g_mirren3StringTable);
    CheckResourceIds("mirren3", g_mirren3StringTable);
}
#endif

#ifdef VH_HAS_SUITESETUP
TEST(StringIds, SuitesetupHasEveryStringItsCodeAndResourcesName) {
    CheckCodeIds("suitesetup", g_suitesetupStringTable);
    CheckResourceIds("suitesetup", g_suitesetupStringTable);
}
#endif

}  // namespace
