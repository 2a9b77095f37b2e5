#include "platform/base/companion.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

std::string CompanionPath(std::string_view program) {
    if (program.empty() || program.find('/') != std::string_view::npos || program == "." || program == "..")
        return {};
    return ExecutableFolder() + std::string(program);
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
    const std::string path = CompanionPath(program);
    if (path.empty()) return Fail(EINVAL);
    return StartProgram(path, arguments);
}

}  // namespace vh
