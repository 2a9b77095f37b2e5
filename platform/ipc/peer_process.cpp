#include "platform/ipc/peer_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace vh {
namespace {

// A partner is driven by its master, never by the script that plays the user of the master's run: it
// goes without the script and is told that its master drives it.
std::vector<std::string> PartnerEnvironment() {
    std::vector<std::string> variables;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view variable(*entry);
        if (variable.starts_with("VARNHOLT_SCRIPT=") || variable.starts_with("VARNHOLT_DRIVEN=")) continue;
        variables.emplace_back(variable);
    }
    variables.emplace_back("VARNHOLT_DRIVEN=1");
    return variables;
}

// posix_spawn, not fork: the master has other threads, and nothing but exec may run in the child.
pid_t Spawn(const std::string& path, const std::vector<std::string>& arguments, int stdoutFd, int* error,
            bool partner) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, 1);
    std::vector<std::string> variables;
    std::vector<char*> environment;
    if (partner) {
        variables = PartnerEnvironment();
        for (std::string& v : variables) environment.push_back(v.data());
        environment.push_back(nullptr);
    }
    pid_t pid = -1;
    *error = ::posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(),
                           partner ? environment.data() : environ);
    posix_spawn_file_actions_destroy(&actions);
    return *error == 0 ? pid : -1;
}

}  // namespace

PeerProcess::~PeerProcess() {
    if (pid_ > 0 && !ended_) Kill();
}

bool PeerProcess::Start(const std::string& path, const std::vector<std::string>& arguments,
                        std::string* error) {
    if (pid_ > 0 && !ended_) Kill();
    int code = 0;
    pid_ = Spawn(path, arguments, -1, &code, true);
    ended_ = false;
    status_ = 0;
    if (pid_ < 0 && error) *error = "cannot start " + path + ": " + std::strerror(code);
    return pid_ > 0;
}

bool ProcessRuns(pid_t pid) {
    if (pid <= 0 || (::kill(pid, 0) != 0 && errno == ESRCH)) return false;
    // The state stands after the command's name, which is in parentheses and may hold any character.
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    char text[512];
    const int fd = ::open(stat.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return true;  // no /proc to look at: the signal test is all there is
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (length <= 0) return true;
    const std::string_view line(text, static_cast<std::size_t>(length));
    const std::size_t close = line.rfind(')');
    if (close == std::string_view::npos || close + 2 >= line.size()) return true;
    const char state = line[close + 2];
    return state != 'Z' && state != 'X';
}

bool PeerProcess::Alive() {
    if (pid_ <= 0 || ended_) return false;
    int status = 0;
    const pid_t result = ::waitpid(pid_, &status, WNOHANG);
    if (result == pid_) {
        ended_ = true;
        status_ = status;
        return false;
    }
    // ECHILD: somebody else reaped it; it is not ours to wait for any more.
    if (result < 0 && errno == ECHILD) {
        ended_ = true;
        return false;
    }
    return true;
}

bool PeerProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (Alive()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void PeerProcess::Kill() {
    if (pid_ <= 0 || ended_) return;
    ::kill(pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    ended_ = true;
    status_ = status;
}

std::string AskProgramVersion(const std::string& path, std::chrono::milliseconds timeout) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return {};
    int code = 0;
    const pid_t pid = Spawn(path, {"--version"}, pipeFds[1], &code, false);
    ::close(pipeFds[1]);
    if (pid < 0) {
        ::close(pipeFds[0]);
        return {};
    }
    std::string text;
    const auto end = std::chrono::steady_clock::now() + timeout;
    bool complete = false;
    while (text.size() < 256 && text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd wanted{pipeFds[0], POLLIN, 0};
        if (::poll(&wanted, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            complete = n == 0;
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(pipeFds[0]);
    ::kill(pid, SIGKILL);  // an answer needs nothing more of it; one that hangs is not waited for
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const std::size_t lineEnd = text.find_first_of("\r\n");
    if (lineEnd == std::string::npos && !complete) return {};
    return text.substr(0, lineEnd);
}

}  // namespace vh
