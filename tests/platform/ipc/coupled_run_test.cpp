#include "platform/ipc/coupled_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/ipc/lock_file.h"
#include "testsupport/scripted_turns.h"

namespace {

using namespace std::chrono_literals;
using vh::CoupledMaster;
using vh::CoupledStart;

constexpr const char* kVersion = "4.23";

// The master's side against the fake partner program, which plays the script it is given as its data
// file.
class CoupledRuns : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/vh_coupled_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder_ = pattern;
        setenv("VH_FAKE_PEER_VERSION", kVersion, 1);
    }
    void TearDown() override {
        unsetenv("VH_FAKE_PEER_VERSION");
        std::filesystem::remove_all(folder_);
    }

    vh::CoupledRunRequest Script(const std::string& steps) {
        const std::string path = folder_ + "/script.txt";
        std::ofstream(path) << steps;
        vh::CoupledRunRequest request;
        request.dataFile = path;
        request.version = kVersion;
        request.regions = {{"data", sizeof(std::int64_t)}};
        request.loadTimeout = 30s;
        request.versionTimeout = 30s;
        return request;
    }

    std::int64_t& Data(CoupledMaster& master) {
        return *static_cast<std::int64_t*>(master.Block()->Region("data", sizeof(std::int64_t)));
    }

    std::string folder_;
};

TEST_F(CoupledRuns, TheMasterAndTheFakePartnerExchangeTenThousandTurnsAndEndTheRun) {
    CoupledMaster master;
    std::string detail;
    ASSERT_EQ(master.StartAt(VH_FAKE_PEER, Script("loaded\necho 10000\nuntil-end\n"), &detail),
              CoupledStart::Started)
        << detail;
    const std::string blockName = master.Block()->Name();
    // Both have the block: its name goes, so that a kill of either leaves nothing in /dev/shm.
    EXPECT_LT(shm_open(blockName.c_str(), O_RDONLY, 0), 0) << "the name goes once both have the block";
    for (int i = 0; i < 10000; ++i) {
        Data(master) = i;
        ASSERT_TRUE(master.Gate()->HandOver(vh::kFirstCouplingRequest));
        std::int32_t answer = 0;
        ASSERT_EQ(master.Gate()->Await(30s, &answer), vh::TurnWait::Ours) << "turn " << i;
        ASSERT_EQ(answer, vh::kFirstCouplingRequest + 1);
        ASSERT_EQ(Data(master), i + 1);
    }
    EXPECT_TRUE(master.EndRun(30s));
    EXPECT_TRUE(WIFEXITED(master.Partner().ExitStatus()));
    EXPECT_EQ(WEXITSTATUS(master.Partner().ExitStatus()), 0);
    EXPECT_LT(shm_open(blockName.c_str(), O_RDONLY, 0), 0) << "the block goes with the run";
}

// The fake partner can be the side that drives: it sends, the master's script echoes.
TEST_F(CoupledRuns, ThePartnerMayDriveTheTurnsAgainstAScriptedMaster) {
    CoupledMaster master;
    std::string detail;
    ASSERT_EQ(master.StartAt(VH_FAKE_PEER, Script("loaded\nsend 500\nclose\n"), &detail),
              CoupledStart::Started)
        << detail;
    auto* state = static_cast<vh::TurnGateState*>(master.Block()->Region(vh::kTurnRegionName));
    ASSERT_TRUE(master.Gate()->HandOver(vh::kFirstCouplingRequest)) << "the partner's turn to drive";
    std::string error;
    EXPECT_TRUE(
        vh::testsupport::PlayTurnScript({"echo 500"}, *master.Gate(), state, *master.Block(), 30s, &error))
        << error;
    EXPECT_EQ(master.Gate()->Await(30s), vh::TurnWait::Closed);
    ASSERT_TRUE(master.Partner().WaitForExit(30s));
    EXPECT_EQ(WEXITSTATUS(master.Partner().ExitStatus()), 0);
}

TEST_F(CoupledRuns, APartnerThatDiesMidTurnIsNoticedBeforeTheTimeOut) {
    struct Case {
        const char* script;
        CoupledStart start;
    };
    const Case cases[] = {
        {"die\n", CoupledStart::PeerDied},               // before it says the file is loaded
        {"die-holding-lock\n", CoupledStart::PeerDied},  // and with the gate's lock held
        {"loaded\ndie\n", CoupledStart::Started},
        {"loaded\ndie-holding-lock\n", CoupledStart::Started},
    };
    for (const Case& c : cases) {
        CoupledMaster master;
        std::string detail;
        ASSERT_EQ(master.StartAt(VH_FAKE_PEER, Script(c.script), &detail), c.start) << c.script << detail;
        if (c.start != CoupledStart::Started) continue;
        master.Gate()->HandOver(vh::kFirstCouplingRequest);
        EXPECT_EQ(master.Gate()->Await(60s), vh::TurnWait::PeerDied) << c.script;
    }
    // Killed from outside while it works on its turn.
    CoupledMaster master;
    std::string detail;
    ASSERT_EQ(master.StartAt(VH_FAKE_PEER, Script("loaded\nhang\n"), &detail), CoupledStart::Started)
        << detail;
    master.Gate()->HandOver(vh::kFirstCouplingRequest);
    EXPECT_EQ(master.Gate()->Await(50ms), vh::TurnWait::TimedOut);
    kill(master.Partner().Pid(), SIGKILL);
    EXPECT_EQ(master.Gate()->Await(60s), vh::TurnWait::PeerDied);
}

TEST_F(CoupledRuns, AStartThatCannotGoOnLeavesNoPartnerAndNoBlock) {
    struct Case {
        const char* script;
        const char* version;
        CoupledStart start;
    };
    const Case cases[] = {
        {"loaded\n", "4.22", CoupledStart::WrongVersion},
        {"loaded\n", nullptr, CoupledStart::WrongVersion},  // answers nothing
        {"refuse\n", kVersion, CoupledStart::LoadFailed},
        {"hang\n", kVersion, CoupledStart::TimedOut},
    };
    for (const Case& c : cases) {
        if (c.version)
            setenv("VH_FAKE_PEER_VERSION", c.version, 1);
        else
            unsetenv("VH_FAKE_PEER_VERSION");
        vh::CoupledRunRequest request = Script(c.script);
        // Only the partner that hangs is meant to run out of time; a loaded machine may take seconds to
        // start the others.
        if (c.start == CoupledStart::TimedOut) request.loadTimeout = 300ms;
        request.versionTimeout = 30s;
        CoupledMaster master;
        std::string detail;
        EXPECT_EQ(master.StartAt(VH_FAKE_PEER, request, &detail), c.start) << c.script << detail;
        EXPECT_EQ(master.Block(), nullptr) << c.script;
        EXPECT_FALSE(master.Partner().Alive()) << c.script;
    }
    CoupledMaster master;
    std::string detail;
    EXPECT_EQ(master.Start("no-such-program-of-the-suite", Script("loaded\n"), &detail),
              CoupledStart::NotFound);
}

// A partner is driven by its master: the headless script of the master's user is not its own.
TEST(PeerProcess, APartnerRunsWithoutTheMastersScriptAndKnowsItIsDriven) {
    setenv("VARNHOLT_SCRIPT", "/tmp/the-masters.script", 1);
    setenv("VARNHOLT_DRIVEN", "0", 1);
    vh::PeerProcess partner;
    ASSERT_TRUE(
        partner.Start("/bin/sh", {"-c", "test -z \"$VARNHOLT_SCRIPT\" && test \"$VARNHOLT_DRIVEN\" = 1"}));
    ASSERT_TRUE(partner.WaitForExit(std::chrono::seconds(10)));
    EXPECT_TRUE(WIFEXITED(partner.ExitStatus()) && WEXITSTATUS(partner.ExitStatus()) == 0);
    unsetenv("VARNHOLT_SCRIPT");
    unsetenv("VARNHOLT_DRIVEN");
}

// The peer watches its master by its process number; a master that ended but was left unreaped by
// whatever started it must count as gone, or the peer waits out its whole time-out.
TEST(CoupledPeer, AMasterLeftAsAZombieNoLongerRuns) {
    EXPECT_TRUE(vh::ProcessRuns(::getpid()));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    siginfo_t info{};
    // Waits until it has ended without reaping it.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_FALSE(vh::ProcessRuns(child));
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(vh::ProcessRuns(child));
}

bool BlockNameExists(const std::string& objectName) {
    const int fd = shm_open(objectName.c_str(), O_RDONLY, 0);
    if (fd < 0) return false;
    close(fd);
    return true;
}

// A block of the session's name made by hand: of another mode than a master's, holding zeros.
void PlantForeignBlock(vh::SessionId session) {
    const std::string name = vh::SharedBlockName(session, vh::kCoupledBlockName);
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    fchmod(fd, 0644);
    EXPECT_EQ(ftruncate(fd, 65536), 0);
    close(fd);
}

// The session of a master that laid out its block as a coupled start does (naming its run lock, when it
// has one) and died at once.
vh::SessionId DeadMastersSession(const std::string& lock = {}) {
    int channel[2];
    if (pipe(channel) != 0) return 0;
    const pid_t child = fork();
    if (child == 0) {
        const vh::SessionId session = vh::MakeSessionId();
        auto block = vh::SharedBlock::Create(session, vh::kCoupledBlockName,
                                             {{vh::kTurnRegionName, sizeof(vh::TurnGateState)},
                                              {vh::kMasterLockRegionName, vh::kMasterLockRegionBytes}});
        auto* turn = block ? static_cast<vh::TurnGateState*>(block->Region(vh::kTurnRegionName)) : nullptr;
        if (block) std::strcpy(static_cast<char*>(block->Region(vh::kMasterLockRegionName)), lock.c_str());
        if (turn && vh::TurnGate::Initialise(turn, vh::TurnSide::Peer, vh::kRequestLoadFile))
            (void)!write(channel[1], &session, sizeof session);
        _exit(0);  // as a kill leaves it: no destructor removes the block
    }
    close(channel[1]);
    vh::SessionId session = 0;
    if (read(channel[0], &session, sizeof session) != sizeof session) session = 0;
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return session;
}

TEST(CoupledPeer, APeerThatCannotAttachTellsWhyAndLeavesNoBlockOfADeadMaster) {
    const vh::SessionId foreign = vh::MakeSessionId(), turnless = vh::MakeSessionId();
    PlantForeignBlock(foreign);
    auto withoutTurn = vh::SharedBlock::Create(turnless, vh::kCoupledBlockName, {{"data", 8}});
    ASSERT_TRUE(withoutTurn);
    const vh::SessionId dead = DeadMastersSession();
    ASSERT_NE(dead, 0u);
    ASSERT_TRUE(BlockNameExists(vh::SharedBlockName(dead, vh::kCoupledBlockName)));
    const struct {
        std::string session;
        vh::PeerAttach attach;
    } cases[] = {
        {"12x", vh::PeerAttach::NoBlock},
        {vh::SessionIdText(vh::MakeSessionId()), vh::PeerAttach::NoBlock},
        {vh::SessionIdText(foreign), vh::PeerAttach::Refused},
        {vh::SessionIdText(turnless), vh::PeerAttach::Refused},
        {vh::SessionIdText(dead), vh::PeerAttach::NoMaster},
    };
    for (const auto& c : cases) {
        vh::CoupledPeer peer;
        std::string error;
        const auto begun = std::chrono::steady_clock::now();
        EXPECT_EQ(peer.Attach(c.session, 10s, &error), c.attach) << c.session;
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 5s) << "a dead master is not waited for";
        EXPECT_FALSE(error.empty()) << c.session;
        EXPECT_EQ(peer.Block(), nullptr) << c.session;
    }
    EXPECT_FALSE(BlockNameExists(vh::SharedBlockName(dead, vh::kCoupledBlockName)))
        << "the dead master's block";
    EXPECT_TRUE(BlockNameExists(vh::SharedBlockName(foreign, vh::kCoupledBlockName)))
        << "not the peer's to remove";
    shm_unlink(vh::SharedBlockName(foreign, vh::kCoupledBlockName).c_str());
}

// A master killed in its run leaves nothing behind: the block's name went when the partner attached, and
// the partner removes the run lock the master could not.
TEST_F(CoupledRuns, AMasterKilledInItsRunLeavesNoBlockAndNoLock) {
    const std::string lockPath = folder_ + "/problem.lkc";
    vh::CoupledRunRequest request = Script("loaded\nuntil-end\n");
    request.masterLock = lockPath;
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t master = fork();
    ASSERT_GE(master, 0);
    if (master == 0) {
        vh::RunLock lock;
        CoupledMaster run;
        std::string blockName;
        if (lock.Take(lockPath) == vh::RunLockResult::Created &&
            run.StartAt(VH_FAKE_PEER, request, nullptr) == CoupledStart::Started) {
            blockName = run.Block()->Name();
            (void)!write(channel[1], blockName.c_str(), blockName.size() + 1);
        }
        for (;;) pause();  // until killed
    }
    close(channel[1]);
    char name[256] = {};
    const ssize_t got = read(channel[0], name, sizeof name - 1);
    close(channel[0]);
    kill(master, SIGKILL);
    waitpid(master, nullptr, 0);
    ASSERT_GT(got, 0) << "the master's run did not start";
    EXPECT_FALSE(BlockNameExists(name));
    bool lockGone = false;
    for (int i = 0; i < 3000 && !lockGone; ++i) {
        lockGone = !std::filesystem::exists(lockPath);
        if (!lockGone) std::this_thread::sleep_for(10ms);
    }
    EXPECT_TRUE(lockGone) << "the partner removes its dead master's lock";
}

// A lock that a live process holds, or a file that is no lock, is not the partner's to remove.
TEST(CoupledPeer, ADeadMastersLockGoesOnlyWhenItIsALeftover) {
    char pattern[] = "/tmp/vh_master_lock_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    struct Case {
        const char* name;
        bool heldByUs;
        const char* contents;  // not a lock: a file with something in it
        bool goes;
    } cases[] = {
        {"left.lkc", false, nullptr, true},
        {"held.lkc", true, nullptr, false},
        {"notes.txt", false, "kept", false},
    };
    for (const Case& c : cases) {
        const std::string path = folder + "/" + c.name;
        vh::RunLock held;
        if (c.heldByUs) {
            ASSERT_EQ(held.Take(path), vh::RunLockResult::Created);
        } else {
            std::ofstream(path) << (c.contents ? c.contents : "");
        }
        const vh::SessionId dead = DeadMastersSession(path);
        ASSERT_NE(dead, 0u);
        vh::CoupledPeer peer;
        std::string error;
        EXPECT_EQ(peer.Attach(vh::SessionIdText(dead), 10s, &error), vh::PeerAttach::NoMaster) << c.name;
        EXPECT_EQ(std::filesystem::exists(path), !c.goes) << c.name;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
