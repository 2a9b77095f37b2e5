#include "platform/base/companion.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/message_box.h"
#include "platform/base/paths.h"

namespace vh {
namespace {

bool Fail(int code) {
    SetLastSystemError(code);
    return false;
}

// Between fork and exec only async-signal-safe calls are made: the program may have other threads.
[[noreturn]] void RunDetached(const char* path, char* const argv[], int errorPipe) {
    const pid_t program = ::fork();
    if (program > 0) ::_exit(0);  // the middle process ends at once; the program is adopted by init
    if (program == 0) {
        ::setsid();
        ::execv(path, argv);
    }
    const int error = errno;
    (void)!::write(errorPipe, &error, sizeof error);
    ::_exit(127);
}

bool IsPlainName(std::string_view program) {
    return !program.empty() && program.find('/') == std::string_view::npos && program != "." &&
           program != "..";
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The folders of the running program where its companions may lie: its own, and the build tree's folder
// of the companion beside it.
std::vector<std::string> OwnFolders(std::string_view program) {
    std::string folder = ExecutableFolder();
    if (folder.empty()) return {};
    std::vector<std::string> folders{folder};
    folder.pop_back();
    if (const std::string_view parent = FolderPart(folder); !parent.empty())
        folders.push_back(std::string(parent) + std::string(program) + "/");
    return folders;
}

}  // namespace

std::vector<std::string> CompanionCandidates(std::string_view program) {
    if (!IsPlainName(program)) return {};
    std::vector<std::string> candidates;
    for (const std::string& folder : OwnFolders(program)) candidates.push_back(folder + std::string(program));
    // An empty entry of PATH is the current folder, which is never searched: a program of the same name
    // in whatever folder the user happens to stand in is not the suite's.
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "";
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (folder.empty() || folder.front() != '/') continue;
        std::string candidate(folder);
        if (candidate.back() != '/') candidate += '/';
        candidates.push_back(candidate + std::string(program));
    }
    return candidates;
}

std::string CompanionPath(std::string_view program) {
    for (const std::string& candidate : CompanionCandidates(program)) {
        if (IsExecutableFile(candidate)) return candidate;
    }
    return {};
}

std::string CompanionSearchFolders(std::string_view program) {
    std::string folders;
    if (!IsPlainName(program)) return folders;
    for (const std::string& folder : OwnFolders(program)) {
        if (!folders.empty()) folders += '\n';
        folders += folder;
    }
    return folders;
}

bool StartProgram(const std::string& path, const std::vector<std::string>& arguments) {
    if (path.empty()) return Fail(ENOENT);
    if (::access(path.c_str(), X_OK) != 0) return Fail(errno);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    int errorPipe[2];
    if (::pipe2(errorPipe, O_CLOEXEC) != 0) return Fail(errno);
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int error = errno;
        ::close(errorPipe[0]);
        ::close(errorPipe[1]);
        return Fail(error);
    }
    if (middle == 0) {
        ::close(errorPipe[0]);
        RunDetached(path.c_str(), argv.data(), errorPipe[1]);
    }
    ::close(errorPipe[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    // The pipe closes without data when exec succeeds.
    int execError = 0;
    ssize_t got;
    do {
        got = ::read(errorPipe[0], &execError, sizeof execError);
    } while (got < 0 && errno == EINTR);
    ::close(errorPipe[0]);
    if (got == static_cast<ssize_t>(sizeof execError)) return Fail(execError);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return Fail(ECHILD);
    return true;
}

bool StartCompanionProgram(std::string_view program, const std::vector<std::string>& arguments) {
    if (!IsPlainName(program)) return Fail(EINVAL);
    const std::string path = CompanionPath(program);
    if (path.empty()) return Fail(ENOENT);
    return StartProgram(path, arguments);
}

}  // namespace vh
