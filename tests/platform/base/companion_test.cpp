/*
 * Starts real programs through the companion functions and checks how a bare name becomes a path.
 * Every file is made in a scratch folder, and the outcome is read from the file system, the
 * returned paths and the last system error. The lookup tests replace PATH while they run, since it
 * supplies the folders searched last.
 */
#include "platform/base/companion.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "tests/platform/base/scratch_dir.h"

namespace {

// The started program runs beside the test, so its file may come later than the return of
// StartProgram. This polls every 10 ms and returns at the first sight of the file; the limit only
// bounds a failure.
bool AppearsWithin(const std::string& path, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(path)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Companion, TheDataPathReachesTheProgramAsOneArgumentWithoutAShell) {
    ScratchDir dir;
    // Characters a shell would act on must arrive untouched.
    const std::string path = dir / "my dam; rm -rf x $(id) 'q'.wnd";
    ASSERT_TRUE(vh::StartProgram("/usr/bin/touch", {path}));
    EXPECT_TRUE(AppearsWithin(path, std::chrono::seconds(20)));
    // Had the path been split at its blanks, touch would have made "my" here instead of the one
    // full name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(Companion, AMissingProgramIsReported) {
    ScratchDir dir;
    EXPECT_FALSE(vh::StartProgram(dir / "wendal2", {"x"}));
    EXPECT_EQ(vh::LastSystemError(), ENOENT);
    EXPECT_FALSE(vh::StartCompanionProgram("no-such-program-beside-the-tests", {}));
    EXPECT_EQ(vh::LastSystemError(), ENOENT);
}

// PATH for the length of a test.
class PathSetting {
  public:
    explicit PathSetting(const std::string& value) {
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (const char* old = std::getenv("PATH")) old_ = old;
        setenv("PATH", value.c_str(), 1);
    }
    ~PathSetting() { setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

void WriteProgram(const std::string& path, std::filesystem::perms perms) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is written before the
    // permissions can take away the right to write.
    std::ofstream(path) << "#!/bin/sh\n";
    std::filesystem::permissions(path, perms);
}

TEST(Companion, LooksBesideItselfThenInTheBuildTreesProgramFolderThenOnPath) {
    ScratchDir dir;
    // Four PATH entries, of which two count: the relative and the empty one give no candidate, and
    // the slash ending "second/" is not doubled.
    const PathSetting path(dir / "first" + ":relative/bin::" + dir / "second/");
    const std::string own = vh::ExecutableFolder();
    // The folder ends in a slash: "/b/tests/" is cut to "/b/tests", then after its last slash to
    // "/b/".
    std::string parent = own.substr(0, own.size() - 1);
    parent = parent.substr(0, parent.rfind('/') + 1);
    EXPECT_EQ(vh::CompanionCandidates("wendal2"),
              (std::vector<std::string>{own + "wendal2", parent + "wendal2/wendal2", dir / "first/wendal2",
                                        dir / "second/wendal2"}));
    EXPECT_EQ(vh::CompanionSearchFolders("wendal2"), own + "\n" + parent + "wendal2/");
}

TEST(Companion, TheFirstExecutableFileOnPathIsTaken) {
    ScratchDir dir;
    const PathSetting path(dir / "a" + ":" + dir / "b" + ":" + dir / "c" + ":" + dir / "d");
    const auto executable = std::filesystem::perms::owner_all;
    std::filesystem::create_directories(dir / "a/suite-companion");               // a folder of that name
    WriteProgram(dir / "b/suite-companion", std::filesystem::perms::owner_read);  // not executable
    WriteProgram(dir / "c/suite-companion", executable);
    WriteProgram(dir / "d/suite-companion", executable);
    EXPECT_EQ(vh::CompanionPath("suite-companion"), dir / "c/suite-companion");
    EXPECT_EQ(vh::CompanionPath("no-such-program-anywhere"), "");
}

TEST(Companion, OnlyPlainNames) {
    for (const char* name : {"../bin/sh", "..", ".", "", "/bin/sh"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(vh::CompanionCandidates(name).empty());
        EXPECT_EQ(vh::CompanionPath(name), "");
        EXPECT_EQ(vh::CompanionSearchFolders(name), "");
        EXPECT_FALSE(vh::StartCompanionProgram(name, {}));
        EXPECT_EQ(vh::LastSystemError(), EINVAL);
    }
}

}  // namespace
