/*
 * Program texts are looked up by number in an active table, and such tables are compiled from text
 * files of an id, a tab and a text. The first test exercises the lookup, whose active table and
 * missing-id handler are set through free functions and outlast a test, so it puts both in order
 * at its end. The other tests run the compiler named by VH_STRTAB as a separate process on files
 * in a scratch folder, then judge its exit status and the C++ code it wrote.
 */
#include "platform/base/string_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/base/scratch_dir.h"

// Declared outside the unnamed namespace, where it would name a different object. A const at
// namespace scope is internal by default, so the definition needs external linkage too.
extern const vh::StringTable g_testStringTable;

namespace {

TEST(StringTable, LooksUpTextsOfTheActiveTable) {
    vh::SetActiveStringTable(&g_testStringTable);
    EXPECT_EQ(vh::LoadResString(1031), "Wendal DEFINE");
    EXPECT_EQ(vh::LoadResString(1045), "Wendal DEFINE - ");  // trailing blank kept
    EXPECT_EQ(vh::LoadResString(1866), "Cannot read file.  Line:\n");
    EXPECT_EQ(vh::LoadResString(1502), "tab\there, backslash \\ and \u00e9");
    std::string text = "unchanged";
    EXPECT_FALSE(vh::FindString(4242, text));
    // A failed search leaves the caller's text as it was.
    EXPECT_EQ(text, "unchanged");

    // A missing id is reported, with the table it was missing from, and gives an empty text.
    static std::vector<std::pair<int, std::string>> missing;
    // The handler captures nothing and reaches the list only because it is static; being static,
    // it also keeps its entries when the test is repeated in one process.
    missing.clear();
    const vh::MissingStringHandler previous =
        vh::SetMissingStringHandler([](int id, const vh::StringTable* table) {
            // The table is null when none is active, so its name can't be read unchecked.
            missing.emplace_back(id, table ? table->program : "none");
        });
    EXPECT_EQ(vh::LoadResString(4242), "");
    EXPECT_EQ(vh::LoadResString(1031), "Wendal DEFINE");
    vh::SetMissingStringHandler(previous);
    // Only the failed lookup is reported; the successful one for 1031 adds nothing.
    EXPECT_EQ(missing, (std::vector<std::pair<int, std::string>>{{4242, "test"}}));

    vh::SetActiveStringTable(nullptr);
    // With no active table each id is missing. The earlier handler is back by now, so this miss
    // does not reach the list.
    EXPECT_EQ(vh::LoadResString(1031), "");
    vh::SetActiveStringTable(&g_testStringTable);
}

// The compiler of the tables refuses files that would give a wrong table.
TEST(StringTableCompiler, RefusesBrokenSources) {
    struct Case {
        const char* name;
        const char* source;
        bool accepted;
    };
    // The good source also covers a comment, an empty line, ids out of order, an escape and a CR
    // LF line end.
    const Case cases[] = {
        {"good", "# comment\n\n2\tb\n1\ta \\n\r\n", true},
        {"duplicate id", "1\ta\n1\tb\n", false},
        {"no tab", "1 a\n", false},
        {"bad id", "x1\ta\n", false},
        {"negative id", "-1\ta\n", false},
        {"bad escape", "1\ta\\q\n", false},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        WriteWholeFile(dir / "strings.txt", c.source);
        // The quotes keep each path one argument for the shell; error output is dropped because
        // most cases are meant to fail.
        const std::string command = std::string("'") + VH_STRTAB + "' '" + (dir / "strings.txt") + "' '" +
                                    (dir / "out.cpp") + "' prog 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()) == 0, c.accepted) << c.name;
    }
    // Compiled once more, since the refused cases ran after the good one and its output can't be
    // relied on.
    WriteWholeFile(dir / "strings.txt", cases[0].source);
    ASSERT_EQ(std::system((std::string("'") + VH_STRTAB + "' '" + (dir / "strings.txt") + "' '" +
                           (dir / "out.cpp") + "' prog")
                              .c_str()),
              0);
    const std::string code = ReadWholeFile(dir / "out.cpp");
    // Entries come out sorted by id although the source lists 2 first. The line break is written
    // as \012: an octal escape ends after three digits, so a digit following it in the text stays
    // text.
    EXPECT_NE(code.find("{1, \"a \\012\"},\n    {2, \"b\"}"), std::string::npos) << code;
    EXPECT_NE(code.find("g_progStringTable = {\"prog\", kEntries, 2}"), std::string::npos) << code;
}

// A program's strings extend shared ones: an id of a later file replaces the earlier file's, so that a
// program keeps only its own texts; an id twice in one file, or a replacement that repeats the text it
// replaces, is refused.
TEST(StringTableCompiler, LaterFilesReplaceEarlierIds) {
    struct Case {
        const char* name;
        std::vector<const char*> files;
        const char* entries;  // the compiled entries; null: refused
    };
    const Case cases[] = {
        {"own only", {"1\ta\n"}, "{1, \"a\"},\n};"},
        {"shared and own merged in id order",
         {"1\ta\n3\tc\n", "2\tb\n"},
         "{1, \"a\"},\n    {2, \"b\"},\n    {3, \"c\"},\n};"},
        {"own replaces shared", {"1\ta\n2\tshared\n", "2\town\n"}, "{1, \"a\"},\n    {2, \"own\"},\n};"},
        {"a later set replaces an earlier",
         {"2\tx\n", "2\ty\n", "1\tz\n"},
         "{1, \"z\"},\n    {2, \"y\"},\n};"},
        {"an id twice in the shared file", {"1\ta\n1\tb\n", "2\tc\n"}, nullptr},
        {"an id twice in the own file", {"1\ta\n", "2\tb\n2\tc\n"}, nullptr},
        {"a copy of the shared text", {"1\ta\n", "1\ta\n"}, nullptr},
        {"a broken shared file", {"x\ta\n", "1\ta\n"}, nullptr},
    };
    ScratchDir dir;
    for (const Case& c : cases) {
        std::string command = std::string("'") + VH_STRTAB + "'";
        for (size_t i = 0; i < c.files.size(); ++i) {
            const std::string file = dir / ("strings" + std::to_string(i) + ".txt");
            WriteWholeFile(file, c.files[i]);
            command += " '" + file + "'";
        }
        // Without this, the output of an earlier case could pass for the result of this one.
        std::remove((dir / "out.cpp").c_str());
        command += " '" + (dir / "out.cpp") + "' prog 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()) == 0, c.entries != nullptr) << c.name;
        if (c.entries) {
            const std::string code = ReadWholeFile(dir / "out.cpp");
            // The search starts at the array's opening and the expected text runs to its closing
            // brace, so a surplus entry at either end fails too.
            EXPECT_NE(code.find(std::string("kEntries[] = {\n    ") + c.entries), std::string::npos)
                << c.name << ": " << code;
        }
    }
}

}  // namespace
