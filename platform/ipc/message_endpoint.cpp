/*
 * Carries messages between running programs over Unix-domain sockets, one connection per message.
 * On the receiving side Open binds the socket and starts a thread whose Listen loop gathers each
 * connection's bytes until the frame is whole; HandOver then checks the peer's kernel credentials
 * and calls the handler, and Close wakes and joins the thread. The sending functions need no open
 * endpoint: they stamp the sender, encode the frame once and pick receivers by the session or
 * program in the socket file names.
 */
#include "platform/ipc/message_endpoint.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

#include "platform/ipc/runtime_folder.h"

namespace vh {
namespace {

// The time a sender has for one whole message, and how many may be arriving at once.
constexpr int kReceiveTimeoutMs = 2000;
constexpr std::size_t kMaxPendingConnections = 64;
const char kSocketSuffix[] = ".sock";

// The path must fit with its terminating null: with Linux's 108-byte sun_path, 107 characters pass
// and 108 are refused rather than cut short.
bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// send may take only part of the bytes, so the loop goes on from done. Without MSG_NOSIGNAL a
// receiver that has hung up would raise SIGPIPE, not just fail the send.
bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

struct SocketFile {
    std::string path;
    std::string program;
    SessionId session = 0;
};

// The program and session of a socket file name "<program>-<session>.sock"; false when the name is not one.
bool ParseSocketName(const std::string& name, SocketFile& file) {
    const std::size_t suffix = sizeof kSocketSuffix - 1;
    if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kSocketSuffix) != 0) return false;
    // The last dash separates the two, so a program name may hold dashes itself. In "a-b-7f.sock"
    // it is at 3, and the session text is 11 - 5 - 3 - 1 = 2 characters long.
    const std::size_t dash = name.rfind('-');
    if (dash == std::string::npos) return false;
    file.program = name.substr(0, dash);
    file.session = ParseSessionId(name.substr(dash + 1, name.size() - suffix - dash - 1));
    return file.session != 0;
}

// A folder that cannot be opened gives an empty list. Its text must end in a separator, since the
// name is appended directly.
std::vector<SocketFile> ListSocketFiles() {
    std::vector<SocketFile> files;
    const std::string folder = RuntimeFolder();
    if (folder.empty()) return files;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* entry = readdir(dir)) {
        SocketFile file;
        if (!ParseSocketName(entry->d_name, file)) continue;
        file.path = folder + entry->d_name;
        files.push_back(std::move(file));
    }
    closedir(dir);
    return files;
}

// Gone means that nothing listens behind the file, so a caller may remove it; after Failed the
// receiver may still be alive.
enum class Delivery { Delivered, Gone, Failed };

// Delivered means that the kernel took all the bytes, not that the receiver accepted them: a
// refusal in HandOver is not reported back.
Delivery Deliver(const std::string& path, const std::string& frame) {
    sockaddr_un address;
    if (!FillAddress(path, address)) return Delivery::Failed;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return Delivery::Failed;
    Delivery result = Delivery::Delivered;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        result = (errno == ECONNREFUSED || errno == ENOENT) ? Delivery::Gone : Delivery::Failed;
    else if (!WriteAll(fd, frame))
        result = Delivery::Failed;
    close(fd);
    return result;
}

}  // namespace

// The kernel vouches for uid and pid, while the session id is only the sender's claim, so the two
// must agree.
bool PeerMayDeliver(const PeerCredentials& peer, SessionId claimed, unsigned ownUid) {
    return peer.uid == ownUid && claimed != 0 && SessionProcessId(claimed) == peer.pid;
}

MessageEndpoint::~MessageEndpoint() {
    Close();
}

bool MessageEndpoint::Open(const std::string& program, SessionId session, MessageHandler handler,
                           std::string* error) {
    Close();
    const std::string folder = RuntimeFolder(error);
    if (folder.empty()) return false;
    path_ = folder + program + "-" + SessionIdText(session) + kSocketSuffix;
    sockaddr_un address;
    if (!FillAddress(path_, address)) {
        if (error) *error = path_ + ": path too long for a socket";
        return false;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // bind fails on a name that exists, even one that nobody listens on, so a leftover file goes
    // first.
    unlink(path_.c_str());
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 16) != 0) {
        if (error) *error = path_ + ": " + std::strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    chmod(path_.c_str(), 0600);
    listenFd_ = fd;
    wakeFd_ = eventfd(0, EFD_CLOEXEC);
    session_ = session;
    handler_ = std::move(handler);
    // Started last: Listen and HandOver read the descriptors and the handler without a lock, so
    // these must be in place before the thread runs.
    thread_ = std::thread([this] { Listen(); });
    return true;
}

// Does nothing when already closed, so the destructor may follow an explicit call. The descriptors
// are closed after the join, or the thread could poll numbers already reused. Not to be called
// from the handler, which runs on the very thread being joined.
void MessageEndpoint::Close() {
    if (listenFd_ < 0) return;
    const std::uint64_t one = 1;
    if (write(wakeFd_, &one, sizeof one) < 0) {
        // The thread still ends: the listening socket is shut down below.
    }
    shutdown(listenFd_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(listenFd_);
    close(wakeFd_);
    listenFd_ = wakeFd_ = -1;
    unlink(path_.c_str());
}

namespace {

// A connection whose message is still arriving: what came so far and when it must be complete.
struct PendingConnection {
    int fd;
    std::string frame;
    std::chrono::steady_clock::time_point deadline;
};

// How many bytes the frame still lacks: the header first, then the body it announces; -1 for a header
// that is not ours.
long MissingBytes(const std::string& frame) {
    // With 10 bytes of a 36-byte header this asks for 26. Once the header announces a 25-byte body
    // and 40 bytes have come, the last line gives 36 + 25 - 40 = 21.
    if (frame.size() < kFrameHeaderSize) return static_cast<long>(kFrameHeaderSize - frame.size());
    const long body = FrameBodySize(frame.substr(0, kFrameHeaderSize));
    if (body < 0) return -1;
    return static_cast<long>(kFrameHeaderSize) + body - static_cast<long>(frame.size());
}

// Reads what the connection has now. 1 the frame is complete, 0 more is to come, -1 drop it.
int ReadAvailable(PendingConnection& c) {
    for (;;) {
        const long missing = MissingBytes(c.frame);
        if (missing < 0) return -1;
        if (missing == 0) return 1;
        // Reads no more than is missing: first the header alone, then exactly the body it
        // announces, so the frame cannot outgrow the checked sizes.
        char buffer[4096];
        const ssize_t n =
            read(c.fd, buffer, std::min<std::size_t>(sizeof buffer, static_cast<std::size_t>(missing)));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
        if (n <= 0) return -1;
        c.frame.append(buffer, static_cast<std::size_t>(n));
    }
}

}  // namespace

// One thread serves every connection at once, each without blocking: a sender that trickles its bytes,
// or never finishes, delays nobody, and is dropped when its time is up.
void MessageEndpoint::Listen() {
    using Clock = std::chrono::steady_clock;
    std::vector<PendingConnection> pending;
    const auto drop = [&](std::size_t i) {
        close(pending[i].fd);
        pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
    };
    for (;;) {
        // Rebuilt each round: the two fixed entries come first, so pending[i] is watched at fds[i
        // + 2].
        std::vector<pollfd> fds = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        int timeout = -1;
        const Clock::time_point now = Clock::now();
        for (const PendingConnection& c : pending) {
            fds.push_back({c.fd, POLLIN, 0});
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(c.deadline - now).count();
            // The conversion cuts fractions, so one millisecond is added: with 1.7 ms left poll
            // waits 2, not 1, and does not spin just before the deadline. With nothing pending the
            // timeout stays -1, without limit.
            const int wait = static_cast<int>(std::max<long long>(left, 0) + 1);
            timeout = timeout < 0 ? wait : std::min(timeout, wait);
        }
        if (poll(fds.data(), fds.size(), timeout) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) break;
        // Walk the connections from the back, so that dropping one leaves the others' places.
        for (std::size_t i = pending.size(); i-- > 0;) {
            const short events = fds[i + 2].revents;
            int state = 0;
            if (events != 0) state = ReadAvailable(pending[i]);
            if (state == 1) HandOver(pending[i].fd, pending[i].frame);
            // The deadline counts from the accept, and bytes that arrive do not extend it.
            if (state != 0 || Clock::now() >= pending[i].deadline) drop(i);
        }
        // Accepted only after the walk, because a new connection has no entry in this round's fds.
        // One is taken per round; poll reports any others again.
        if ((fds[0].revents & POLLIN) != 0) {
            const int connection = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (connection >= 0) {
                if (pending.size() >= kMaxPendingConnections) {
                    close(connection);
                } else {
                    pending.push_back(
                        {connection, {}, Clock::now() + std::chrono::milliseconds(kReceiveTimeoutMs)});
                }
            }
        }
    }
    for (const PendingConnection& c : pending) close(c.fd);
}

// Frames that do not decode are dropped uncounted; refused_ counts only senders that fail the
// check. No other connection is read until the handler returns.
void MessageEndpoint::HandOver(int connection, const std::string& frame) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return;
    IpcMessage message;
    if (!DecodeMessage(frame, message)) return;
    const PeerCredentials peer{credentials.pid, credentials.uid};
    if (!PeerMayDeliver(peer, message.sender, geteuid())) {
        ++refused_;
        return;
    }
    message.senderPid = peer.pid;
    message.senderUid = peer.uid;
    if (handler_) handler_(message);
}

// The first file bearing the session decides the result. Unlike the other two senders, this one
// leaves a dead program's file in place.
bool SendIpcMessage(SessionId to, SessionId from, IpcMessage message) {
    message.sender = from;
    const std::string frame = EncodeMessage(message);
    if (frame.empty()) return false;
    for (const SocketFile& file : ListSocketFiles())
        if (file.session == to) return Deliver(file.path, frame) == Delivery::Delivered;
    return false;
}

bool SendIpcMessageToProgram(const std::string& program, SessionId from, IpcMessage message) {
    message.sender = from;
    const std::string frame = EncodeMessage(message);
    if (frame.empty()) return false;
    for (const SocketFile& file : ListSocketFiles()) {
        if (file.program != program || file.session == from) continue;
        switch (Deliver(file.path, frame)) {
            case Delivery::Delivered:
                return true;
            case Delivery::Gone:
                unlink(file.path.c_str());  // left behind by a program that ended without closing
                break;
            case Delivery::Failed:
                break;
        }
    }
    return false;
}

// The count covers completed writes; a receiver that fails is skipped and the rest still get the
// message.
int BroadcastIpcMessage(SessionId from, IpcMessage message) {
    message.sender = from;
    const std::string frame = EncodeMessage(message);
    if (frame.empty()) return 0;
    int delivered = 0;
    for (const SocketFile& file : ListSocketFiles()) {
        if (file.session == from) continue;
        switch (Deliver(file.path, frame)) {
            case Delivery::Delivered:
                ++delivered;
                break;
            case Delivery::Gone:
                unlink(file.path.c_str());  // left behind by a program that ended without closing
                break;
            case Delivery::Failed:
                break;
        }
    }
    return delivered;
}

}  // namespace vh
