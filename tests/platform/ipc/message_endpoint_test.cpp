/*
 * Tests message passing between programs of one user over Unix sockets: the encoding of a message,
 * the rule that decides whose messages are delivered, and the folder that holds the socket files.
 * A test opens an endpoint with a program name, a session id and a handler. Messages sent to it
 * arrive on another thread, where an Inbox stores them until the test's thread has waited for
 * them. The socket tests find each other through XDG_RUNTIME_DIR, which belongs to the whole
 * process, so they cannot run side by side in threads.
 */
#include "platform/ipc/message_endpoint.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ipc/runtime_folder.h"

namespace {

using namespace std::chrono_literals;

// Collects what an endpoint's thread delivers.
class Inbox {
  public:
    // The handler keeps a pointer to this Inbox, so the Inbox must outlive the endpoint that calls
    // it. The tests declare the inbox before the endpoint, which destroys them in the right order.
    vh::MessageHandler Handler() {
        return [this](const vh::IpcMessage& m) {
            std::lock_guard<std::mutex> lock(mutex_);
            messages_.push_back(m);
            arrived_.notify_all();
        };
    }
    // Counts all messages since the Inbox was made, not new ones, so a message that came before
    // the call is not missed. Gives false when fewer than count are there after 3 seconds.
    bool WaitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mutex_);
        return arrived_.wait_for(lock, 3s, [&] { return messages_.size() >= count; });
    }
    // Returns a copy made under the lock, so a test can read it while the endpoint's thread goes
    // on adding.
    std::vector<vh::IpcMessage> Messages() {
        std::lock_guard<std::mutex> lock(mutex_);
        return messages_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<vh::IpcMessage> messages_;
};

// Gives each test an empty runtime folder of its own. Without it a broadcast could reach programs
// the user really runs, and the exact counts of receivers would not hold.
class MessageEndpoints : public testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/vh_ipc_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        runtime_ = pattern;
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // An unset variable and an empty one are both kept as an empty string; TearDown unsets the
        // variable in either case.
        oldRuntime_ = old ? old : "";
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        if (oldRuntime_.empty())
            unsetenv("XDG_RUNTIME_DIR");
        else
            setenv("XDG_RUNTIME_DIR", oldRuntime_.c_str(), 1);
        std::filesystem::remove_all(runtime_);
    }

    std::string runtime_;
    std::string oldRuntime_;
};

TEST(MessageFrame, KeepsEveryFieldAndRefusesMalformedFrames) {
    vh::IpcMessage m;
    m.name = "Wendal SOLVE-CONTOUR Problem Refresh Message";
    m.wParam = -7;
    // Needs more than 32 bits, so a frame that cut the field to an int would be noticed.
    m.lParam = 1LL << 40;
    // The length is given because of the zero byte inside: 13 characters of path, the zero and 4
    // of "tail" make 18. Built without it, the string would end at the path and the test would not
    // show that data may hold zeros.
    m.data = std::string("/data/dam.wnd\0tail", 18);
    m.sender = 0x1234567890ABCDEFull;
    const std::string frame = vh::EncodeMessage(m);
    vh::IpcMessage back;
    ASSERT_TRUE(vh::DecodeMessage(frame, back));
    EXPECT_EQ(back.name, m.name);
    EXPECT_EQ(back.wParam, m.wParam);
    EXPECT_EQ(back.lParam, m.lParam);
    EXPECT_EQ(back.data, m.data);
    EXPECT_EQ(back.sender, m.sender);

    std::string wrongMagic = frame;
    wrongMagic[0] = 'X';
    std::string hugeName = frame;
    hugeName[4] = '\xFF';
    hugeName[5] = '\xFF';
    // A frame must have exactly its own length: one byte less and one byte more are both refused,
    // as is a frame that stops after its first four bytes.
    for (const std::string& bad :
         {frame.substr(0, frame.size() - 1), frame + "x", wrongMagic, hugeName, std::string("VHM1")})
        EXPECT_FALSE(vh::DecodeMessage(bad, back));
    // One character over the limit. The other fields are those that were encoded above, so the
    // name alone causes the empty result, which is how EncodeMessage reports failure.
    m.name.assign(vh::kMaxMessageName + 1, 'n');
    EXPECT_TRUE(vh::EncodeMessage(m).empty());
}

TEST(MessageEndpoint, DeliversOnlyFromTheSameUserAndTheProcessTheSessionNames) {
    // The upper 32 bits of a session id hold the process number, here 4242, and the lower 32 bits
    // tell sessions apart. A sender passes only if its real process number equals that upper half.
    const vh::SessionId session = (vh::SessionId{4242} << 32) | 99;
    struct Case {
        const char* name;
        vh::PeerCredentials peer;
        vh::SessionId claimed;
        bool delivered;
    } cases[] = {
        {"own user, own session", {4242, 1000}, session, true},
        {"another user", {4242, 1001}, session, false},
        {"claims another process's session", {5151, 1000}, session, false},
        {"no session", {4242, 1000}, 0, false},
    };
    // The 1000 is the receiver's own user. So {4242, 1001} fails on the user, {5151, 1000} on the
    // process number, and session 0 is refused although the user matches.
    for (const Case& c : cases) EXPECT_EQ(vh::PeerMayDeliver(c.peer, c.claimed, 1000), c.delivered) << c.name;
}

TEST_F(MessageEndpoints, SendReachesOneProgramAndBroadcastAllOthers) {
    Inbox solverInbox, contourInbox;
    vh::MessageEndpoint solver, contour;
    const vh::SessionId solverId = vh::MakeSessionId(), contourId = vh::MakeSessionId();
    std::string error;
    ASSERT_TRUE(solver.Open("wendal2", solverId, solverInbox.Handler(), &error)) << error;
    ASSERT_TRUE(contour.Open("wendal3", contourId, contourInbox.Handler(), &error)) << error;
    struct stat st {};
    ASSERT_EQ(stat(solver.SocketPath().c_str(), &st), 0);
    // The mask 077 picks the rights of group and others; none may be set on the socket.
    EXPECT_EQ(st.st_mode & 077, 0u);

    vh::IpcMessage copy;
    copy.name = "copy data";
    copy.wParam = 5;
    copy.data = "/data/dam.wnd";
    // The receiver comes first and the sender second, which the check of got.sender below
    // confirms.
    ASSERT_TRUE(vh::SendIpcMessage(solverId, contourId, copy));
    ASSERT_TRUE(solverInbox.WaitFor(1));
    vh::IpcMessage got = solverInbox.Messages()[0];
    EXPECT_EQ(got.data, "/data/dam.wnd");
    EXPECT_EQ(got.sender, contourId);
    // The test never set the process number or user in the message it sent. Both endpoints live in
    // this process, so its own numbers are expected.
    EXPECT_EQ(got.senderPid, getpid());
    EXPECT_EQ(got.senderUid, geteuid());

    vh::IpcMessage refresh;
    refresh.name = "Wendal SOLVE-CONTOUR Problem Refresh Message";
    refresh.wParam = static_cast<std::int64_t>(solverId);
    // The result is the number of programs reached: two are open, and the sender's own session is
    // left out.
    EXPECT_EQ(vh::BroadcastIpcMessage(solverId, refresh), 1);
    ASSERT_TRUE(contourInbox.WaitFor(1));
    EXPECT_EQ(contourInbox.Messages()[0].name, refresh.name);
    // That nothing arrives cannot be waited for, so a wrong delivery is given a short time to show
    // up.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(solverInbox.Messages().size(), 1u);  // the sender does not hear its own broadcast

    contour.Close();
    EXPECT_FALSE(std::filesystem::exists(contour.SocketPath()));
    EXPECT_FALSE(vh::SendIpcMessage(contourId, solverId, refresh));
}

TEST_F(MessageEndpoints, BroadcastRemovesSocketsOfProgramsThatAreGone) {
    const std::string folder = vh::RuntimeFolder();
    ASSERT_FALSE(folder.empty());
    // Follows the naming of real sockets, program name, dash, session id and ".sock", so that the
    // broadcast takes it for an endpoint. RuntimeFolder already ends in a slash.
    const std::string leftover = folder + "wendal3-" + vh::SessionIdText(vh::MakeSessionId()) + ".sock";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, leftover.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);  // never listened, never removed: a program that crashed
    ASSERT_TRUE(std::filesystem::exists(leftover));

    vh::IpcMessage refresh;
    refresh.name = "refresh";
    EXPECT_EQ(vh::BroadcastIpcMessage(vh::MakeSessionId(), refresh), 0);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

// A program that runs once per user finds the first start by its name alone; a program whose name only
// begins with that name, or a leftover socket, is not it.
TEST_F(MessageEndpoints, SendToProgramReachesOnlyThatProgramAndRemovesItsLeftovers) {
    const std::string folder = vh::RuntimeFolder();
    ASSERT_FALSE(folder.empty());
    const std::string leftover = folder + "suitesetup-" + vh::SessionIdText(vh::MakeSessionId()) + ".sock";
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, leftover.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(fd);

    Inbox firstInbox, otherInbox;
    vh::MessageEndpoint first, other;
    const vh::SessionId firstId = vh::MakeSessionId(), otherId = vh::MakeSessionId();
    vh::IpcMessage raise;
    raise.name = "come forward";
    // Only the dead socket bears the name here, so the call finds nobody, returns false and
    // removes the file on its way.
    EXPECT_FALSE(vh::SendIpcMessageToProgram("suitesetup", vh::MakeSessionId(), raise));
    EXPECT_FALSE(std::filesystem::exists(leftover));

    ASSERT_TRUE(other.Open("suitesetupx", otherId, otherInbox.Handler()));
    EXPECT_FALSE(vh::SendIpcMessageToProgram("suitesetup", vh::MakeSessionId(), raise));
    ASSERT_TRUE(first.Open("suitesetup", firstId, firstInbox.Handler()));
    EXPECT_FALSE(vh::SendIpcMessageToProgram("suitesetup", firstId, raise));  // never to itself
    const vh::SessionId second = vh::MakeSessionId();
    // The sending session has no endpoint open; one is needed only to receive.
    ASSERT_TRUE(vh::SendIpcMessageToProgram("suitesetup", second, raise));
    ASSERT_TRUE(firstInbox.WaitFor(1));
    EXPECT_EQ(firstInbox.Messages()[0].name, "come forward");
    EXPECT_EQ(firstInbox.Messages()[0].sender, second);
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(otherInbox.Messages().empty());
}

TEST_F(MessageEndpoints, RefusesAMessageThatPretendsToComeFromAnotherProcess) {
    Inbox inbox;
    vh::MessageEndpoint solver;
    const vh::SessionId solverId = vh::MakeSessionId();
    ASSERT_TRUE(solver.Open("wendal2", solverId, inbox.Handler()));
    const vh::SessionId master = vh::MakeSessionId();  // names this process, not the child

    const pid_t child = fork();
    if (child == 0) {
        vh::IpcMessage stop;
        stop.name = "STROVA_WENDAL coupling";
        stop.wParam = 892;
        // Sending succeeds even though the message will be refused, because the sender is not told
        // of the refusal. _exit keeps the child from running the destructors and test framework
        // code it copied from its parent.
        _exit(vh::SendIpcMessage(solverId, master, stop) ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The refusal is counted on the endpoint's side some time after the child has ended, so this
    // polls for up to 100 times 10 ms. Only then does an empty inbox prove anything.
    for (int i = 0; i < 100 && solver.RefusedCount() == 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(solver.RefusedCount(), 1u);
    EXPECT_TRUE(inbox.Messages().empty());
}

TEST_F(MessageEndpoints, RuntimeFolderOpenToOthersIsNotUsed) {
    const std::string folder = runtime_ + "/varnholt";
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
    // mkdir's mode is reduced by the umask, chmod's is not, so the folder is surely open to
    // others.
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    std::string error;
    EXPECT_EQ(vh::RuntimeFolder(&error), "");
    EXPECT_NE(error.find("open to other users"), std::string::npos) << error;
    vh::MessageEndpoint endpoint;
    EXPECT_FALSE(endpoint.Open("wendal2", vh::MakeSessionId(), nullptr));
}

TEST_F(MessageEndpoints, ASenderTricklingItsBytesDelaysNoOtherSender) {
    Inbox inbox;
    vh::MessageEndpoint solver;
    const vh::SessionId solverId = vh::MakeSessionId();
    ASSERT_TRUE(solver.Open("wendal2", solverId, inbox.Handler()));

    // A sender of the same user that sends a byte now and then and never completes its message.
    const int slow = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, solver.SocketPath().c_str());
    ASSERT_EQ(connect(slow, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    std::atomic<bool> trickling{true};
    std::thread trickle([&] {
        while (trickling) {
            // MSG_NOSIGNAL turns a connection closed by the endpoint into an error that ends the
            // loop, instead of a SIGPIPE that would kill the test program.
            if (send(slow, "V", 1, MSG_NOSIGNAL) != 1) break;
            std::this_thread::sleep_for(250ms);
        }
    });
    std::this_thread::sleep_for(50ms);  // the listener has the slow connection first

    vh::IpcMessage stop;
    stop.name = "STROVA_WENDAL coupling";
    stop.wParam = 892;
    ASSERT_TRUE(vh::SendIpcMessage(solverId, vh::MakeSessionId(), stop));
    // Arrives while the slow sender still trickles (the wait ends long before the trickle does).
    const bool arrived = inbox.WaitFor(1);
    // The thread is stopped and joined before the result is asserted: a failed ASSERT returns at
    // once, and destroying a thread that is still joinable terminates the program.
    trickling = false;
    trickle.join();
    close(slow);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(inbox.Messages()[0].wParam, 892);
}

TEST_F(MessageEndpoints, WithoutARuntimeFolderOfTheSessionAPrivateOneInTheUsersCacheIsUsed) {
    // Another user may have made /tmp/varnholt-<uid> first; the fallback must be out of their reach.
    unsetenv("XDG_RUNTIME_DIR");
    setenv("XDG_CACHE_HOME", runtime_.c_str(), 1);
    testing::internal::CaptureStderr();
    std::string error;
    const std::string folder = vh::RuntimeFolder(&error);
    // The first capture must be fetched before the second begins, as the framework allows one
    // capture of stderr at a time. It also keeps the two calls' output apart.
    const std::string said = testing::internal::GetCapturedStderr();
    // The user is told where the folder is when it is made, not at every start after that.
    testing::internal::CaptureStderr();
    EXPECT_EQ(vh::RuntimeFolder(&error), folder);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The fixture restores XDG_RUNTIME_DIR only, so this variable is cleared here, ahead of the
    // checks.
    unsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(folder, runtime_ + "/varnholt-runtime/") << error;
    EXPECT_NE(said.find("XDG_RUNTIME_DIR is not set"), std::string::npos) << said;
    EXPECT_NE(said.find(runtime_ + "/varnholt-runtime"), std::string::npos) << said;
    struct stat st {};
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);
    EXPECT_EQ(st.st_uid, geteuid());
}

}  // namespace
