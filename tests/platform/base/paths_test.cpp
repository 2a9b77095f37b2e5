/*
 * Checks the path helpers: splitting a path into folder, name and extension, turning stored
 * Windows paths into native ones, and finding files whose names differ in case. The first two work
 * on text alone; the lookups need real files, which each test creates in its own ScratchDir.
 */
#include "platform/base/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/platform/base/scratch_dir.h"

namespace {

TEST(Paths, FileNamePartAndExtension) {
    struct Case {
        const char* path;
        std::size_t offset;
        const char* extension;
    };
    // Only a dot after the last slash starts an extension, so the one in "v1.2" is ignored and the
    // name there begins at offset 11.
    const Case cases[] = {
        {"/home/ann/dam.wnd", 10, "wnd"},
        {"dam.wnd", 0, "wnd"},
        {"", 0, ""},
        {"/data/v1.2/dam", 11, ""},
        {"/data/v1.2/", 11, ""},
        {"/a.b/c.d.wnd", 5, "wnd"},
        {"/x", 1, ""},
        {"notes.", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vh::FileNameOffset(c.path), c.offset) << c.path;
        EXPECT_EQ(vh::Extension(c.path), c.extension) << c.path;
    }
    EXPECT_EQ(vh::FolderPart("/home/ann/dam.wnd"), "/home/ann/");
    EXPECT_EQ(vh::ReplaceLastCharacter("/home/ann/dam.wnd", 'x'), "/home/ann/dam.wnx");
    EXPECT_EQ(vh::ReplaceLastCharacter("", 'x'), "");
}

TEST(Paths, StoredWindowsPathsBecomeNative) {
    struct Case {
        const char* stored;
        const char* native;
    };
    // A drive prefix is dropped only when a letter precedes the colon; "1:" stays, and just its
    // backslash is turned.
    const Case cases[] = {
        {"C:\\Projects\\dam.wnd", "/Projects/dam.wnd"},
        {"d:\\x", "/x"},
        {"sub\\dam.wnd", "sub/dam.wnd"},
        {"/already/native", "/already/native"},
        {"C:dam.wnd", "dam.wnd"},
        {"1:\\x", "1:/x"},
    };
    for (const Case& c : cases) EXPECT_EQ(vh::NativePath(c.stored), c.native) << c.stored;
}

TEST(Paths, FindsFilesWhoseCaseDiffers) {
    ScratchDir dir;
    std::filesystem::create_directories(dir / "Projects/Dam");
    WriteWholeFile(dir / "Projects/Dam/DAM.WND", "x");

    EXPECT_EQ(vh::FindExistingPath(dir / "Projects/Dam/DAM.WND"), dir / "Projects/Dam/DAM.WND");
    EXPECT_EQ(vh::FindExistingPath(dir / "projects/dam/dam.wnd"), dir / "Projects/Dam/DAM.WND");
    // A trailing slash survives the lookup; a path with no match gives an empty string.
    EXPECT_EQ(vh::FindExistingPath(dir / "projects/dam/"), dir / "Projects/Dam/");
    EXPECT_EQ(vh::FindExistingPath(dir / "projects/dam/other.wnd"), "");
    EXPECT_EQ(vh::FindExistingPath(""), "");
}

TEST(Paths, PrefersTheFirstNameInByteOrderWhenSeveralMatch) {
    ScratchDir dir;
    WriteWholeFile(dir / "dam.wnd", "lower");
    WriteWholeFile(dir / "DAM.wnd", "upper");
    // The request matches neither name exactly. 'A' (65) sorts before 'a' (97), so the upper-case
    // file wins. This needs a file system that keeps both names apart.
    EXPECT_EQ(vh::FindExistingPath(dir / "Dam.Wnd"), dir / "DAM.wnd");
}

}  // namespace
