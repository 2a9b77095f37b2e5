/*
 * Looks up files and prepares filter texts for file dialogs. FileExists resolves a plain name
 * directly and scans the folder through MatchesInFolder when the name holds a wildcard, while
 * LoadFileFilter cuts a string-table text into its parts.
 */
#include "framework/core/file_helpers.h"

#include <dirent.h>
#include <fnmatch.h>

#include "framework/core/messages.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"

namespace vh::framework {

namespace {

constexpr int kFilterLoadFailed = 1468;

bool MatchesInFolder(const std::string& folder, const std::string& pattern) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        // Case is ignored, and a leading '.' matches only a '.' written in the pattern, so "*.wnd"
        // passes over a file named ".wnd".
        if (::fnmatch(pattern.c_str(), entry->d_name, FNM_CASEFOLD | FNM_PERIOD) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}  // namespace

int FileExists(const char* path) {
    if (path == nullptr || *path == '\0') return 0;
    const std::string_view whole = path;
    const std::string_view name = vh::FileNamePart(whole);
    if (name.find_first_of("*?") == std::string_view::npos)
        return vh::FindExistingPath(whole).empty() ? 0 : 1;
    std::string folder(vh::FolderPart(whole));
    if (!folder.empty()) {
        // The folder is looked up first because opendir needs its name as it is spelled on disk.
        folder = vh::FindExistingPath(folder);
        if (folder.empty()) return 0;
    }
    return MatchesInFolder(folder, std::string(name)) ? 1 : 0;
}

void FileNameOffset(std::string_view path, std::size_t& offset) {
    offset = vh::FileNameOffset(path);
}

int LoadFileFilter(vh::Window* owner, int stringId, std::vector<std::string>& parts) {
    parts.clear();
    std::string filter;
    if (!vh::FindString(stringId, filter) || filter.empty()) {
        ShowResourceMessage(owner, kFilterLoadFailed);
        return 0;
    }
    // The text names its own separator by its last character. "A|*.a|" gives "A", "*.a" and an
    // empty part, since the last search starts at the end of the text.
    const char separator = filter.back();
    std::size_t start = 0;
    for (;;) {
        const std::size_t next = filter.find(separator, start);
        if (next == std::string::npos) {
            parts.push_back(filter.substr(start));
            break;
        }
        parts.push_back(filter.substr(start, next - start));
        start = next + 1;
    }
    return 1;
}

// Drops the first two characters whatever they are; a pattern of two or fewer gives an empty
// extension.
std::string DefaultExtensionOf(std::string_view pattern) {
    return pattern.size() > 2 ? std::string(pattern.substr(2)) : std::string();
}

}  // namespace vh::framework
