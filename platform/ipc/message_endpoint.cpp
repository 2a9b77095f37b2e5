#include "platform/ipc/message_endpoint.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/ipc/runtime_folder.h"

namespace vh {
namespace {

constexpr int kReceiveTimeoutMs = 2000;
const char kSocketSuffix[] = ".sock";

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

bool ReadExactly(int fd, std::string& out, std::size_t count) {
    std::size_t start = out.size();
    out.resize(start + count);
    while (count > 0) {
        const ssize_t n = read(fd, out.data() + out.size() - count, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            out.resize(start);
            return false;
        }
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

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

// The session of a socket file name "<program>-<session>.sock", 0 when the name is not one.
SessionId SessionOfSocketName(const std::string& name) {
    const std::size_t suffix = sizeof kSocketSuffix - 1;
    if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kSocketSuffix) != 0) return 0;
    const std::size_t dash = name.rfind('-');
    if (dash == std::string::npos) return 0;
    return ParseSessionId(name.substr(dash + 1, name.size() - suffix - dash - 1));
}

struct SocketFile {
    std::string path;
    SessionId session;
};

std::vector<SocketFile> ListSocketFiles() {
    std::vector<SocketFile> files;
    const std::string folder = RuntimeFolder();
    if (folder.empty()) return files;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return files;
    while (dirent* entry = readdir(dir)) {
        const SessionId session = SessionOfSocketName(entry->d_name);
        if (session != 0) files.push_back(SocketFile{folder + entry->d_name, session});
    }
    closedir(dir);
    return files;
}

enum class Delivery { Delivered, Gone, Failed };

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
    thread_ = std::thread([this] { Listen(); });
    return true;
}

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

void MessageEndpoint::Listen() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0 || (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return;
        const int connection = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        Receive(connection);
        close(connection);
    }
}

void MessageEndpoint::Receive(int connection) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) return;
    // A peer that never finishes its message must not hold the listener.
    timeval timeout{kReceiveTimeoutMs / 1000, (kReceiveTimeoutMs % 1000) * 1000};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);

    std::string frame;
    if (!ReadExactly(connection, frame, kFrameHeaderSize)) return;
    const long body = FrameBodySize(frame);
    if (body < 0 || !ReadExactly(connection, frame, static_cast<std::size_t>(body))) return;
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

bool SendIpcMessage(SessionId to, SessionId from, IpcMessage message) {
    message.sender = from;
    const std::string frame = EncodeMessage(message);
    if (frame.empty()) return false;
    for (const SocketFile& file : ListSocketFiles())
        if (file.session == to) return Deliver(file.path, frame) == Delivery::Delivered;
    return false;
}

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
