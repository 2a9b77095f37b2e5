/*
 * Splits and converts paths as text, and finds the real spelling of a path on a file system that
 * tells letter case apart. The splitting functions rest on FileNameOffset, touch no disk and
 * return views into the caller's text, which must outlive them. FindExistingPath asks the disk: it
 * tries the path as given and, failing that, walks it component by component, letting
 * MatchInFolder search a folder only where the exact spelling is absent.
 */
#include "platform/base/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/text_case.h"

namespace vh {
namespace {

// stat follows symbolic links, so a link whose target is gone counts as absent.
bool Exists(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// The entry of folder whose name matches name ignoring case; the first in byte order when several do.
std::string MatchInFolder(const std::string& folder, std::string_view name) {
    // A relative path starts its walk with an empty folder, which stands for the working
    // directory.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return {};
    std::vector<std::string> matches;
    while (const dirent* entry = ::readdir(dir)) {
        if (EqualIgnoringAsciiCase(entry->d_name, name)) matches.emplace_back(entry->d_name);
    }
    ::closedir(dir);
    if (matches.empty()) return {};
    // readdir promises no order, so taking the smallest name keeps the choice repeatable:
    // "DAM.WND" wins over "dam.wnd", as capitals sort lower.
    return *std::min_element(matches.begin(), matches.end());
}

}  // namespace

std::size_t FileNameOffset(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

std::string_view FileNamePart(std::string_view path) {
    return path.substr(FileNameOffset(path));
}

std::string_view FolderPart(std::string_view path) {
    return path.substr(0, FileNameOffset(path));
}

std::string_view Extension(std::string_view path) {
    const std::string_view name = FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
}

std::string ReplaceLastCharacter(std::string_view path, char replacement) {
    std::string result(path);
    if (!result.empty()) result.back() = replacement;
    return result;
}

// "C:\data\dam.wnd" becomes "/data/dam.wnd"; "C:dam.wnd" has no separator after the colon and
// comes out relative, as "dam.wnd".
std::string NativePath(std::string_view stored) {
    std::string path(stored);
    const bool driveLetter = path.size() >= 2 && path[1] == ':' &&
                             ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
    if (driveLetter) path.erase(0, 2);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// With "/data/dam.wnd" on disk, "/Data/DAM.wnd" resolves as "/", "/data/", "/data/dam.wnd".
std::string FindExistingPath(std::string_view path) {
    std::string exact(path);
    if (exact.empty()) return {};
    if (Exists(exact)) return exact;
    std::string resolved = path.front() == '/' ? "/" : "";
    std::size_t pos = path.front() == '/' ? 1 : 0;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        const std::string_view component = path.substr(pos, slash - pos);
        pos = slash + 1;
        if (component.empty() || component == "." || component == "..") {
            if (!component.empty()) resolved.append(component).append("/");
            continue;
        }
        std::string candidate = resolved + std::string(component);
        if (!Exists(candidate)) {
            const std::string match = MatchInFolder(resolved, component);
            if (match.empty()) return {};
            candidate = resolved + match;
        }
        resolved = candidate;
        // The separator returns only where the path had one, so a final file name gets none.
        if (slash < path.size()) resolved += '/';
    }
    return resolved;
}

std::string ExecutableFolder() {
    std::string buffer(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return {};
    // readlink writes no terminating zero; its result is the only record of the length.
    buffer.resize(static_cast<std::size_t>(length));
    return std::string(FolderPart(buffer));
}

}  // namespace vh
