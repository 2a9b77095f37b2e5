#include "platform/ipc/runtime_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vh {
namespace {

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    const passwd* user = getpwuid(geteuid());
    return user && user->pw_dir && user->pw_dir[0] == '/' ? user->pw_dir : "";
}

// Without a runtime folder of the session, a folder in the user's cache: one in /tmp could be made first
// by another user, who would then have the messages refused.
std::string FallbackFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    std::string parent = cache && cache[0] == '/' ? cache : HomeFolder();
    if (parent.empty()) return {};
    if (!(cache && cache[0] == '/')) {
        parent += "/.cache";
        mkdir(parent.c_str(), 0700);
    }
    return parent + "/varnholt-runtime";
}

// Says on standard error where the messages go when the session gave no folder: once for the user, when
// the folder is made; every later start finds it and has nothing new to say.
void AnnounceFallback(const std::string& folder) {
    std::fprintf(stderr, "%s: XDG_RUNTIME_DIR is not set; messages between programs use %s\n",
                 program_invocation_short_name, folder.c_str());
}

std::string BaseFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/varnholt";
    const std::string fallback = FallbackFolder();
    struct stat st {};
    if (!fallback.empty() && lstat(fallback.c_str(), &st) != 0 && errno == ENOENT) AnnounceFallback(fallback);
    return fallback;
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

// A folder someone else owns or may write into could hold sockets that pretend to be our programs.
bool IsPrivateFolder(const std::string& path, std::string* error) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return Fail(error, path + ": " + std::strerror(errno));
    if (!S_ISDIR(st.st_mode)) return Fail(error, path + ": not a folder");
    if (st.st_uid != geteuid()) return Fail(error, path + ": owned by another user");
    if ((st.st_mode & 077) != 0) return Fail(error, path + ": open to other users");
    return true;
}

}  // namespace

std::string RuntimeFolder(std::string* error) {
    const std::string folder = BaseFolder();
    if (folder.empty()) {
        Fail(error, "no runtime folder: neither XDG_RUNTIME_DIR nor a home folder is known");
        return {};
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Fail(error, folder + ": " + std::strerror(errno));
        return {};
    }
    if (!IsPrivateFolder(folder, error)) return {};
    return folder + "/";
}

}  // namespace vh
