/*
 * Checks the small file helpers: finding files by name or pattern, locating the name within a
 * path, splitting a file dialog filter and taking the extension from a pattern. The cases cover
 * empty input and a missing filter string as well as the usual ones.
 */
#include "framework/core/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/framework/core/recording_messages.h"
#include "tests/platform/base/scratch_dir.h"

using namespace vh::framework;

namespace {

TEST(FileHelpers, FileExistsWithWildcardsAndAnyCase) {
    ScratchDir dir;
    std::filesystem::create_directories(dir / "Data");
    WriteWholeFile(dir / "Data/Dam.WND", "");
    struct Case {
        std::string path;
        int exists;
    };
    // Case is ignored in folder names as well as in file names, but a missing extension is not
    // supplied: "Data/dam" does not find Dam.WND.
    const Case cases[] = {
        {dir / "Data/Dam.WND", 1}, {dir / "data/dam.wnd", 1},
        {dir / "Data/*.wnd", 1},   {dir / "DATA/d?m.*", 1},
        {dir / "Data/*.wnx", 0},   {dir / "Other/*.wnd", 0},
        {dir / "Data/dam", 0},     {"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FileExists(c.path.c_str()), c.exists) << c.path;
}

TEST(FileHelpers, FileNameOffsetOfNativePaths) {
    // Starts at a value none of the cases expects, so a call that left it untouched would show.
    std::size_t offset = 99;
    FileNameOffset("/a/b.wnd", offset);
    EXPECT_EQ(offset, 3u);
    FileNameOffset("b.wnd", offset);
    EXPECT_EQ(offset, 0u);
    FileNameOffset("", offset);
    EXPECT_EQ(offset, 0u);
}

TEST(FileHelpers, LoadFileFilterSplitsAtItsLastCharacter) {
    RecordingMessages messages;
    std::vector<std::string> parts;
    ASSERT_EQ(LoadFileFilter(nullptr, 1500, parts), 1);
    EXPECT_EQ(parts,
              (std::vector<std::string>{"Printer Files (*.prn)", "*.prn", "All Files (*.*)", "*", ""}));

    // A failed load also empties the parts left by the successful call before it.
    EXPECT_EQ(LoadFileFilter(nullptr, 4242, parts), 0);
    EXPECT_TRUE(parts.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Failure loading specified string");
}

TEST(FileHelpers, DefaultExtensionOfThePattern) {
    EXPECT_EQ(DefaultExtensionOf("*.wnd"), "wnd");
    EXPECT_EQ(DefaultExtensionOf("*."), "");
    EXPECT_EQ(DefaultExtensionOf(""), "");
}

}  // namespace
