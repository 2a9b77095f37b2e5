/*
 * Checks how picture paths are stored relative to a data file and found again later. The first
 * test works on path text alone and mixes Windows and POSIX forms; the other two create real
 * files, since the lookup depends on what exists on disk.
 */
#include "framework/pictures/relative_paths.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

using namespace vh::framework;

namespace {

TEST(RelativePaths, MadeFromTheDataFilesFolderAndResolvedBackWithTheirCase) {
    struct Case {
        const char* base;
        const char* target;
        const char* relative;
    };
    const Case cases[] = {
        {"C:\\WORK\\PROJ\\A.WND", "C:\\WORK\\PICS\\B.BMP", "..\\PICS\\B.BMP"},
        {"C:\\Work\\Proj\\a.wnd", "C:\\Work\\Proj\\Site Plan.bmp", "Site Plan.bmp"},
        {"/home/eng/dam/dam.wnd", "/home/eng/dam/pics/Photo.BMP", "pics\\Photo.BMP"},
        {"/home/eng/dam/dam.wnd", "/home/eng/shared/maps/Area.emf", "..\\shared\\maps\\Area.emf"},
    };
    // Each pair is tried in both directions, so a relative path must lead back to the very target
    // it was made from, letter case included.
    for (const Case& c : cases) {
        EXPECT_EQ(MakeRelativePath(c.base, c.target), c.relative) << c.target;
        EXPECT_EQ(ResolveRelativePath(c.base, c.relative), c.target) << c.relative;
    }
    // Nothing in common: the target's parts.
    EXPECT_EQ(MakeRelativePath("C:\\A\\a.wnd", "D:\\B\\b.bmp"), "D:\\B\\b.bmp");
    // The two leading backslashes of a network path must survive the resolving.
    EXPECT_EQ(ResolveRelativePath("\\\\server\\share\\a.wnd", "b.bmp"), "\\\\server\\share\\b.bmp");
}

TEST(RelativePaths, AStoredPictureIsFoundBesideTheDataFileWhateverItsCase) {
    // The process id keeps test runs going on at the same time out of each other's folders.
    const std::string folder = ::testing::TempDir() + "relpaths_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder + "/pics");
    std::FILE* f = std::fopen((folder + "/pics/photo.bmp").c_str(), "w");
    std::fclose(f);
    const std::string data = folder + "/dam.wnd";
    // The stored path does not exist here, so the lookup falls back to the relative one and
    // returns the name as the disk spells it.
    EXPECT_EQ(LocateStoredPicture("C:\\Projects\\Dam\\pics\\Photo.BMP", "pics\\Photo.BMP", data),
              folder + "/pics/photo.bmp");
    EXPECT_EQ(LocateStoredPicture(folder + "/pics/photo.bmp", "", ""), folder + "/pics/photo.bmp");
    EXPECT_EQ(LocateStoredPicture("C:\\Other\\missing.bmp", "missing.bmp", data), "");
    std::filesystem::remove_all(folder);
}

// A data file moved with its pictures, with a picture of the same name still at the old place: the
// relative path finds the moved one where it is asked first.
TEST(RelativePaths, TheRelativePathMayBeLookedAtFirst) {
    const std::string folder = ::testing::TempDir() + "relfirst_" + std::to_string(::getpid());
    for (const char* name : {"/old/pics/photo.bmp", "/new/pics/photo.bmp"}) {
        std::filesystem::create_directories(std::filesystem::path(folder + name).parent_path());
        std::fclose(std::fopen((folder + name).c_str(), "w"));
    }
    const std::string stored = folder + "/old/pics/photo.bmp";
    const std::string data = folder + "/new/dam.brv";
    // Both files exist, so only the order of the lookup decides which one is returned.
    EXPECT_EQ(LocateStoredPicture(stored, "pics/photo.bmp", data), stored);
    EXPECT_EQ(LocateStoredPicture(stored, "pics/photo.bmp", data, true), folder + "/new/pics/photo.bmp");
    // Asking the relative path first still falls back to the stored path when nothing lies there.
    EXPECT_EQ(LocateStoredPicture(stored, "gone/photo.bmp", data, true), stored);
    std::filesystem::remove_all(folder);
}

}  // namespace
