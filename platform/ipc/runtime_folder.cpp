#include "platform/ipc/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vh {
namespace {

std::string BaseFolder() {
    const char* xdg = std::getenv("XDG_RUNTIME_DIR");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/varnholt";
    return "/tmp/varnholt-" + std::to_string(geteuid());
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
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        Fail(error, folder + ": " + std::strerror(errno));
        return {};
    }
    if (!IsPrivateFolder(folder, error)) return {};
    return folder + "/";
}

}  // namespace vh
