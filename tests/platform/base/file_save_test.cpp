/*
 * Saves, keeps and opens files in a scratch folder and checks both what the target holds and what
 * is left beside it. A replacing save goes through Open, writes to the descriptor and Commit;
 * until Commit the target keeps its old contents, and destroying the object early abandons the
 * save. Other tests cover links and files of other users, for which the system error tells why an
 * open was refused. Cases that need a foreign owner give files away with chown and are skipped
 * where that is not permitted.
 */
#include "platform/base/file_save.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/message_box.h"
#include "tests/platform/base/scratch_dir.h"

namespace {

// A short write fails here too, since the count must equal the whole length. ASSERT leaves only
// this helper, not the test that called it.
void Put(int fd, const std::string& text) {
    ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
}

// Counts the direct entries without "." and "..", so a forgotten temporary file shows as one too
// many.
std::size_t EntriesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(ReplacingFile, TheTargetChangesOnlyWhenTheNewFileIsComplete) {
    ScratchDir dir;
    const std::string target = dir / "dam.wnd";
    WriteWholeFile(target, "old contents\n");
    ::chmod(target.c_str(), 0640);

    vh::ReplacingFile file(target);
    ASSERT_TRUE(file.Open());
    Put(file.fd(), "new ");
    EXPECT_EQ(ReadWholeFile(target), "old contents\n");  // still the old one while writing
    Put(file.fd(), "contents\n");
    ASSERT_TRUE(file.Commit());

    EXPECT_EQ(ReadWholeFile(target), "new contents\n");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);  // no temporary file left
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // The mask drops the file type bits. 0640 differs from the 0644 a new file gets under the
    // common umask 022, so a default would not pass for kept permissions.
    EXPECT_EQ(info.st_mode & 0777, 0640u);  // the target keeps its permissions
}

TEST(ReplacingFile, AnAbandonedSaveLeavesTheTargetAndNoTemporaryFile) {
    ScratchDir dir;
    const std::string target = dir / "dam.wnd";
    WriteWholeFile(target, "old");
    {
        vh::ReplacingFile file(target);
        ASSERT_TRUE(file.Open());
        Put(file.fd(), "half of the ne");
    }  // destroyed without Commit, as on a failed write
    EXPECT_EQ(ReadWholeFile(target), "old");
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ReplacingFile, ReportsAFolderThatCannotBeWritten) {
    vh::ReplacingFile file("/nonexistent-folder-of-the-test/dam.wnd");
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(vh::LastSystemError(), ENOENT);
    // Commit after a failed Open has to fail as well, rather than report a save that never began.
    EXPECT_FALSE(file.Commit());
}

// Every byte goes out, a large text too; a descriptor that cannot be written says why.
TEST(WriteWhole, WritesEveryByteOrReportsTheFailure) {
    ScratchDir dir;
    const std::string path = dir / "big.bin";
    std::string bytes(3 << 20, 'x');
    // Marks every 4099 bytes, with values that depend on the offset (0, 83, 166, 249, 81), let the
    // comparison notice a block of the 3 MiB that was lost, repeated or misplaced.
    for (std::size_t i = 0; i < bytes.size(); i += 4099) bytes[i] = static_cast<char>(i % 251);
    const int out = vh::OpenForWriting(path);
    ASSERT_GE(out, 0);
    EXPECT_TRUE(vh::WriteWhole(out, bytes));
    vh::CloseFile(out);
    EXPECT_EQ(ReadWholeFile(path), bytes);
    const int in = vh::OpenForReading(path);
    ASSERT_GE(in, 0);
    // The descriptor is open for reading only, so the write fails with EBADF although the file
    // itself is in order.
    EXPECT_FALSE(vh::WriteWhole(in, "more"));
    EXPECT_EQ(vh::LastSystemError(), EBADF);
    vh::CloseFile(in);
}

TEST(OpenFile, ReadingFallsBackToANameThatDiffersInCase) {
    ScratchDir dir;
    WriteWholeFile(dir / "DAM.WND", "abc");
    const int fd = vh::OpenForReading(dir / "dam.wnd");
    ASSERT_GE(fd, 0);
    // One byte more than is read, all zero, so the three bytes end as a C string.
    char text[4] = {};
    EXPECT_EQ(::read(fd, text, 3), 3);
    EXPECT_STREQ(text, "abc");
    vh::CloseFile(fd);

    EXPECT_EQ(vh::OpenForReading(dir / "missing.wnd"), -1);
    EXPECT_EQ(vh::LastSystemError(), ENOENT);
}

TEST(OpenFile, WritingTruncates) {
    ScratchDir dir;
    WriteWholeFile(dir / "out.txt", "long old text");
    const int fd = vh::OpenForWriting(dir / "out.txt");
    ASSERT_GE(fd, 0);
    Put(fd, "new");
    vh::CloseFile(fd);
    // Without truncation the rest of the longer text would remain: "newg old text".
    EXPECT_EQ(ReadWholeFile(dir / "out.txt"), "new");
}

// Gives the id of a process that has ended. The child leaves by _exit, so it neither runs the exit
// handlers nor flushes the output buffers it inherited from the test. Waiting for it matters:
// until then it stays a zombie, whose id still counts as existing.
int DeadProcessId() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// The whole sequence of a save in one call, for tests that look only at its outcome. On a failed
// Open it returns before touching the descriptor.
bool Save(const std::string& target, const std::string& text) {
    vh::ReplacingFile file(target);
    if (!file.Open()) return false;
    Put(file.fd(), text);
    return file.Commit();
}

TEST(ReplacingFile, RemovesTheTemporariesOfItsTargetThatAKilledSaveLeft) {
    ScratchDir dir;
    const std::string dead = std::to_string(DeadProcessId());
    // The parent of the test is a process other than this one that is still running, so its id
    // stands for a save in progress.
    const std::string alive = std::to_string(::getppid());
    const std::vector<std::string> stale = {"dam.wnd." + dead + "-0-0123abcd.tmp"};
    // Each name misses the pattern of the stale one in a single respect, or altogether: a living
    // process, another target, an ending after ".tmp", capital hex digits, and a plain neighbour.
    // Cleaning up by the prefix "dam.wnd." alone would delete four of these five.
    const std::vector<std::string> kept = {
        "dam.wnd." + alive + "-0-0123abcd.tmp",   // a save of another program going on now
        "other.wnd." + dead + "-0-0123abcd.tmp",  // another target's
        "dam.wnd." + dead + "-0-0123abcd.tmp.bak", "dam.wnd." + dead + "-0-0123ABCD.tmp", "dam.wnd.notes"};
    for (const auto& names : {stale, kept})
        for (const std::string& name : names) WriteWholeFile(dir / name, "half");

    ASSERT_TRUE(Save(dir / "dam.wnd", "new"));
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(dir / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir / name)) << name;
}

TEST(ReplacingFile, SavingThroughTheUsersOwnLinkKeepsTheLinkAndReplacesItsFile) {
    ScratchDir dir;
    std::filesystem::create_directory(dir / "projects");
    WriteWholeFile(dir / "projects/dam.wnd", "old");
    ASSERT_EQ(::symlink((dir / "projects/dam.wnd").c_str(), (dir / "dam.wnd").c_str()), 0);
    ASSERT_TRUE(Save(dir / "dam.wnd", "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dam.wnd"));
    EXPECT_EQ(ReadWholeFile(dir / "projects/dam.wnd"), "new");
    // The folder of the real file is checked, not that of the link: nothing but the replaced file
    // may remain there.
    EXPECT_EQ(EntriesIn(dir / "projects"), 1u);
}

TEST(ReplacingFile, ALinkToAFileOfAnotherUserIsRefused) {
    ScratchDir dir;
    const std::string foreign = dir / "profile";
    WriteWholeFile(foreign, "theirs");
    // Only the superuser can give a file away; elsewhere the case cannot be set up.
    if (::chown(foreign.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "needs to run as root";
    // The link belongs to the user and only its target is foreign, so checking the owner of the
    // link would not be enough.
    ASSERT_EQ(::symlink(foreign.c_str(), (dir / "dam.h00").c_str()), 0);
    vh::ReplacingFile file(dir / "dam.h00");
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(vh::LastSystemError(), EACCES);
    EXPECT_EQ(ReadWholeFile(foreign), "theirs");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dam.h00"));
}

// In a shared folder another member may leave a file open to everyone under the name of a result: the
// saved file is the user's, and takes the umask's permissions, not the planted ones.
TEST(ReplacingFile, AFileOfAnotherUserInThePlaceOfTheTargetDoesNotHandOnItsPermissions) {
    ScratchDir dir;
    const std::string target = dir / "heated-floor.t00";
    WriteWholeFile(target, "planted");
    ::chmod(target.c_str(), 0666);
    if (::chown(target.c_str(), 65534, 65534) != 0) GTEST_SKIP() << "needs to run as root";
    const mode_t umask = ::umask(027);
    vh::ReplacingFile file(target);
    // The umask is narrowed for Open alone and put back before the first ASSERT, which could
    // otherwise leave the test early and hand 027 on to later ones. The result is 0666 without
    // 027, that is 0640, where the planted file had 0666.
    const bool opened = file.Open();
    ::umask(umask);
    ASSERT_TRUE(opened);
    Put(file.fd(), "results\n");
    ASSERT_TRUE(file.Commit());
    struct stat info;
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadWholeFile(target), "results\n");
}

// A run that replaces a file and then fails puts the earlier one back; one that succeeds leaves only its
// own. Neither leaves a name behind.
TEST(KeptFile, PutsTheEarlierFileBackOrLetsItGo) {
    for (const bool restore : {true, false}) {
        ScratchDir dir;
        const std::string target = dir / "floor.cnp";
        WriteWholeFile(target, "earlier run");
        vh::KeptFile kept;
        // Keep has to come before the Commit that replaces the target; afterwards the earlier
        // contents would be gone from that name.
        ASSERT_TRUE(kept.Keep(target));
        vh::ReplacingFile file(target);
        ASSERT_TRUE(file.Open());
        Put(file.fd(), "failed run");
        ASSERT_TRUE(file.Commit());
        if (restore) {
            EXPECT_TRUE(kept.Restore());
            EXPECT_FALSE(kept.Restore()) << "put back once";
        } else {
            kept.Drop();
        }
        EXPECT_EQ(ReadWholeFile(target), restore ? "earlier run" : "failed run");
        // One entry in both branches: Restore and Drop each use up the kept file.
        EXPECT_EQ(EntriesIn(dir.path()), 1u);
    }
    ScratchDir dir;
    vh::KeptFile nothing;
    // There is no earlier file to keep, so Keep returns false, and the Restore that follows has
    // nothing to put back.
    EXPECT_FALSE(nothing.Keep(dir / "never-written.cnp"));
    EXPECT_FALSE(nothing.Restore());
    {
        vh::KeptFile goes;
        WriteWholeFile(dir / "floor.cnp", "x");
        ASSERT_TRUE(goes.Keep(dir / "floor.cnp"));
        // The target and the kept file, which lies in the same folder under another name.
        EXPECT_EQ(EntriesIn(dir.path()), 2u);
    }
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << "a kept file not put back goes with its keeper";
}

// A link the test gives to another user; false where only the superuser could.
bool PlantForeignLink(const std::string& target, const std::string& link) {
    // lchown changes the owner of the link itself, where chown would follow it and give away the
    // target. If it fails, the link stays behind as the user's own.
    return ::symlink(target.c_str(), link.c_str()) == 0 && ::lchown(link.c_str(), 65534, 65534) == 0;
}

TEST(ReplacingFile, ALinkOfAnotherUserOnTheWayToTheUsersFileIsRefused) {
    ScratchDir dir;
    WriteWholeFile(dir / "notes.txt", "mine");
    if (!PlantForeignLink(dir / "notes.txt", dir / "planted")) GTEST_SKIP() << "needs to run as root";
    // The chain is dam.wn2, planted, notes.txt. Both ends are the user's and only the middle link
    // is foreign, so each link has to be checked, not just the first name and the final file.
    ASSERT_EQ(::symlink((dir / "planted").c_str(), (dir / "dam.wn2").c_str()), 0);
    vh::ReplacingFile file(dir / "dam.wn2");
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(vh::LastSystemError(), EACCES);
    EXPECT_EQ(ReadWholeFile(dir / "notes.txt"), "mine");
}

// One row of the table below. The error is compared only for a refusal, so rows that open carry 0.
struct RegularOpenCase {
    const char* what;
    const char* name;  // what is opened, in the folder the cases share
    vh::ReadRules rules;
    vh::ReadRefusal refusal;
    int error;
};

TEST(OpenFile, ReadingARegularFileRefusesWhatCouldHangOrMisleadTheReader) {
    ScratchDir dir;
    WriteWholeFile(dir / "dam.wn2", "PAGE");
    WriteWholeFile(dir / "big.bmp", std::string(1000, 'x'));
    ASSERT_EQ(::mkfifo((dir / "pipe.bmp").c_str(), 0600), 0);
    std::filesystem::create_directory(dir / "folder.bmp");
    ASSERT_EQ(::symlink("/dev/zero", (dir / "zero.bmp").c_str()), 0);
    ASSERT_EQ(::symlink((dir / "dam.wn2").c_str(), (dir / "own.wn2").c_str()), 0);
    // A relative link resolves from its own folder. This makes a chain of two links, both the
    // user's, ending at dam.wn2.
    ASSERT_EQ(::symlink("own.wn2", (dir / "own-again.wn2").c_str()), 0);
    // False where links can't be given away. The second link is then not made, and the loop leaves
    // out the rows that need either.
    const bool root = PlantForeignLink(dir / "dam.wn2", dir / "foreign.wn2") &&
                      ::symlink((dir / "foreign.wn2").c_str(), (dir / "via-foreign.wn2").c_str()) == 0;
    const vh::ReadRules any;
    // The first value turns on the refusal of other users' links; the second is the largest size
    // accepted, and with -1 the four bytes of dam.wn2 pass. The limit is inclusive: big.bmp has
    // 1000 bytes, so it opens under 1000 and is refused under 999.
    const vh::ReadRules ownLinks{true, -1};
    const vh::ReadRules small{false, 999};
    const RegularOpenCase cases[] = {
        {"a regular file", "dam.wn2", ownLinks, vh::ReadRefusal::None, 0},
        {"a name in another case", "DAM.WN2", ownLinks, vh::ReadRefusal::None, 0},
        {"the user's own chain of links", "own-again.wn2", ownLinks, vh::ReadRefusal::None, 0},
        {"another user's link where links are followed", "foreign.wn2", any, vh::ReadRefusal::None, 0},
        {"a file of the largest size", "big.bmp", vh::ReadRules{false, 1000}, vh::ReadRefusal::None, 0},
        {"a missing file", "missing.bmp", any, vh::ReadRefusal::CannotOpen, ENOENT},
        {"a FIFO without a writer", "pipe.bmp", any, vh::ReadRefusal::NotRegularFile, EINVAL},
        {"a folder", "folder.bmp", any, vh::ReadRefusal::NotRegularFile, EINVAL},
        {"a link to an endless device", "zero.bmp", any, vh::ReadRefusal::NotRegularFile, EINVAL},
        {"a file above the size limit", "big.bmp", small, vh::ReadRefusal::TooLarge, EFBIG},
        {"another user's link", "foreign.wn2", ownLinks, vh::ReadRefusal::ForeignLink, EACCES},
        {"the user's link to another user's link", "via-foreign.wn2", ownLinks, vh::ReadRefusal::ForeignLink,
         EACCES},
    };
    for (const RegularOpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both names that depend on a foreign link contain "foreign", so this test on the name
        // covers them.
        if (!root && std::string(c.name).find("foreign") != std::string::npos) continue;
        // Starts as a refusal, so a successful open has to set None itself to pass.
        vh::ReadRefusal refusal = vh::ReadRefusal::CannotOpen;
        const int fd = vh::OpenRegularFileForReading(dir / c.name, c.rules, &refusal);
        EXPECT_EQ(refusal, c.refusal);
        if (c.refusal != vh::ReadRefusal::None) {
            EXPECT_EQ(fd, -1);
            EXPECT_EQ(vh::LastSystemError(), c.error);
            continue;
        }
        ASSERT_GE(fd, 0);
        // The descriptor reads as usual: waiting where a read has to.
        EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
        char first = 0;
        EXPECT_EQ(::read(fd, &first, 1), 1);
        vh::CloseFile(fd);
    }
}

TEST(OpenFile, WritingRefusesALinkInThePlaceOfTheFile) {
    ScratchDir dir;
    WriteWholeFile(dir / "profile", "keep");
    ASSERT_EQ(::symlink((dir / "profile").c_str(), (dir / "out.txt").c_str()), 0);
    EXPECT_EQ(vh::OpenForWriting(dir / "out.txt"), -1);
    // Unlike a replacing save, which follows the user's own link, this open refuses even that.
    // ELOOP is what open reports when told not to follow a link at the end of the path.
    EXPECT_EQ(vh::LastSystemError(), ELOOP);
    EXPECT_EQ(ReadWholeFile(dir / "profile"), "keep");
}

}  // namespace
