/*
 * Checks SharedBlock from both ends: a master creates a named block of sized regions, a peer opens
 * it by session id and name, and the block goes when the master's object does. The tests also go
 * round the class with shm_open, stat and a raw mapping, to see the object as another process
 * would meet it. Two of them fork, one to act as a second user and one to have a master that can
 * be killed. Each test makes its own session id.
 */
#include "platform/ipc/shared_block.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using vh::SharedBlock;
using vh::SharedRegionSpec;

// Without O_CREAT the probe never makes the block it looks for. Any failure to open counts as
// absent, a refused permission too.
bool BlockExists(const std::string& objectName) {
    const int fd = shm_open(objectName.c_str(), O_RDONLY, 0);
    if (fd < 0) return false;
    close(fd);
    return true;
}

TEST(SharedBlock, ThePeerFindsTheMastersRegionsAndTheBlockGoesWithTheMaster) {
    const vh::SessionId session = vh::MakeSessionId();
    // Declared outside the inner scope, so that the block can still be looked for after its master
    // is destroyed.
    std::string name;
    {
        std::string error;
        auto master = SharedBlock::Create(session, "coupling", {{"matrix", 1000}, {"nodes", 24}}, &error);
        ASSERT_TRUE(master) << error;
        name = master->Name();
        struct stat info {};
        // The name brings its own leading slash, so it joins the directory directly; Linux shows
        // shared memory objects there as files.
        ASSERT_EQ(stat(("/dev/shm" + name).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);

        auto* matrix = static_cast<unsigned char*>(master->Region("matrix", 1000));
        ASSERT_NE(matrix, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(matrix) % 64, 0u);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(matrix[i], 0) << i;
        std::memset(matrix, 7, 1000);
        // The second argument is the least size the caller accepts: 1001 bytes of a 1000-byte
        // region gives null.
        EXPECT_EQ(master->Region("matrix", 1001), nullptr) << "smaller than asked";
        EXPECT_EQ(master->Region("elements"), nullptr);

        auto peer = SharedBlock::Open(session, "coupling", &error);
        ASSERT_TRUE(peer) << error;
        std::size_t bytes = 0;
        // A least size of 0 accepts whatever size was published, which comes back through the last
        // argument.
        auto* seen = static_cast<unsigned char*>(peer->Region("matrix", 0, &bytes));
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(bytes, 1000u);
        // The 7 was written through the master's pointer, so reading it here shows both objects
        // reach the same memory.
        EXPECT_EQ(seen[999], 7);
        ASSERT_NE(peer->Region("nodes", 24), nullptr);
        peer.reset();
        EXPECT_TRUE(BlockExists(name)) << "only the master removes the block";
    }
    EXPECT_FALSE(BlockExists(name));
}

TEST(SharedBlock, ANameIsNeverReusedAndBadNamesAndLayoutsAreRefused) {
    const vh::SessionId session = vh::MakeSessionId();
    std::string error;
    auto first = SharedBlock::Create(session, "coupling", {{"data", 8}}, &error);
    ASSERT_TRUE(first) << error;
    EXPECT_FALSE(SharedBlock::Create(session, "coupling", {{"data", 8}}, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_TRUE(first->Region("data", 8)) << "the refused second master leaves the first block alone";

    for (const char* bad : {"", "../etc", "a/b", "with space", "a-name-that-is-far-too-long-for-a-region"})
        EXPECT_FALSE(SharedBlock::Create(session, bad, {}, &error)) << bad;
    EXPECT_FALSE(SharedBlock::Create(0, "coupling", {}, &error));
    // The block's name is well formed here, so the slash in the region's name is what is refused.
    EXPECT_FALSE(SharedBlock::Create(session, "regions", {{"bad/name", 8}}, &error));
    // The first block is still alive under the same name; only the session id differs.
    EXPECT_FALSE(SharedBlock::Open(vh::MakeSessionId(), "coupling", &error)) << "no such master";
}

// What a peer must refuse: a block whose published layout claims more than the block holds (another
// program's block, or one overwritten), and one that others may open.
TEST(SharedBlock, ThePeerRefusesALayoutBeyondTheBlockAndABlockOthersMayOpen) {
    const vh::SessionId session = vh::MakeSessionId();
    std::string error;
    auto master = SharedBlock::Create(session, "coupling", {{"data", 64}}, &error);
    ASSERT_TRUE(master) << error;
    const int fd = shm_open(master->Name().c_str(), O_RDWR, 0);
    ASSERT_GE(fd, 0);
    // MAP_SHARED is needed: with a private mapping the changes below would never reach the peer's
    // view.
    void* base = mmap(nullptr, master->Size(), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ASSERT_NE(base, MAP_FAILED);
    // The first region's size, just after its name and offset in the published table.
    auto* firstRegionBytes = reinterpret_cast<std::uint64_t*>(static_cast<char*>(base) + 16 + 24 + 8);
    // This is byte 48 of the block: 16 before the table, 24 of name and 8 of offset.
    const std::uint64_t kept = *firstRegionBytes;
    *firstRegionBytes = 1ull << 50;
    EXPECT_FALSE(SharedBlock::Open(session, "coupling", &error));
    EXPECT_NE(error.find("layout"), std::string::npos) << error;
    *firstRegionBytes = kept;
    // Opening works again once the size is restored, so the size alone caused the refusal.
    ASSERT_TRUE(SharedBlock::Open(session, "coupling", &error)) << error;

    ASSERT_EQ(fchmod(fd, 0644), 0);
    EXPECT_FALSE(SharedBlock::Open(session, "coupling", &error)) << "readable by others";
    munmap(base, master->Size());
    close(fd);
}

TEST(SharedBlock, AnotherUserCannotOpenTheBlocks) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    const vh::SessionId session = vh::MakeSessionId();
    auto master = SharedBlock::Create(session, "coupling", {{"data", 8}});
    ASSERT_TRUE(master);
    const pid_t child = fork();
    // The group changes first, since giving up root also gives up the right to change it. The
    // child leaves by _exit, so it runs neither the destructor of its copy of the master nor the
    // test framework's exit work.
    if (child == 0) {
        // nobody
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
        const int fd = shm_open(master->Name().c_str(), O_RDWR, 0);
        // Only EACCES passes; a block that was not found would end as 1.
        _exit(fd < 0 && errno == EACCES ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become the second user; 1: it opened the block";
}

TEST(SharedBlock, ABlockOfAMasterThatDiedIsRemovedAtTheNextStartAndALiveOneIsKept) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t master = fork();
    if (master == 0) {
        close(ready[0]);
        auto block = SharedBlock::Create(vh::MakeSessionId(), "coupling", {{"data", 8}});
        // If creation failed, only the terminator is sent: the parent reads 1 byte, and its check
        // for more than 1 fails.
        const std::string name = block ? block->Name() : "";
        (void)!write(ready[1], name.c_str(), name.size() + 1);
        for (;;) pause();  // killed with the block still there
    }
    // With the parent's write end closed, the read below returns 0 if the child dies early,
    // instead of blocking.
    close(ready[1]);
    char name[256] = {};
    ASSERT_GT(read(ready[0], name, sizeof name - 1), 1);
    close(ready[0]);
    auto alive = SharedBlock::Create(vh::MakeSessionId(), "coupling", {{"data", 8}});
    ASSERT_TRUE(alive);

    ASSERT_TRUE(BlockExists(name));
    kill(master, SIGKILL);
    // Reaps the child; until then its process number would still exist.
    waitpid(master, nullptr, 0);
    EXPECT_TRUE(BlockExists(name)) << "a killed master cannot remove its own block";
    // At least one, as orphans of other dead processes may be removed in the same call.
    EXPECT_GE(vh::RemoveOrphanedSharedBlocks(), 1);
    EXPECT_FALSE(BlockExists(name));
    EXPECT_TRUE(BlockExists(alive->Name())) << "this process still runs";
}

}  // namespace
