#include "framework/app/recent_file_menu.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"

namespace vh::framework {

namespace {

constexpr std::size_t kDisplayNameMaxChars = 60;

std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::string() : folder.string();
}

// A menu text shows "&" only as a doubled one; a single one would mark the next letter.
std::string MenuText(const std::string& text) {
    std::string doubled;
    for (const char c : text) {
        doubled += c;
        if (c == '&') doubled += '&';
    }
    return doubled;
}

}  // namespace

std::string RecentFileDisplayName(const std::string& path, const std::string& currentFolder) {
    std::string shown = path;
    if (!currentFolder.empty()) {
        const std::string prefix = currentFolder.back() == '/' ? currentFolder : currentFolder + "/";
        if (path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0)
            shown = path.substr(prefix.size());
    }
    if (shown.size() <= kDisplayNameMaxChars) return shown;
    // Too long for the list: the first folder, "...", and as many of the last parts as fit, at least the
    // file name.
    const std::size_t firstEnd = shown.find('/', 1);
    const std::string lead =
        firstEnd == std::string::npos ? std::string() : shown.substr(0, firstEnd) + "/...";
    std::size_t tailStart = shown.rfind('/');
    if (tailStart == std::string::npos || lead.empty()) return shown;
    if (lead.size() + shown.size() - tailStart > kDisplayNameMaxChars) return shown.substr(tailStart + 1);
    for (;;) {
        const std::size_t before = tailStart == 0 ? std::string::npos : shown.rfind('/', tailStart - 1);
        if (before == std::string::npos || before < firstEnd + 1 ||
            lead.size() + shown.size() - before > kDisplayNameMaxChars)
            break;
        tailStart = before;
    }
    return lead + shown.substr(tailStart);
}

std::string RecentFileDisplayName(const std::string& path) {
    return RecentFileDisplayName(path, CurrentFolder());
}

bool RecentFileMenuState(int commandId, vh::CommandState& state) {
    if (commandId < kCmdRecentFileFirst || commandId > kCmdRecentFileLast) return false;
    const std::vector<std::string>& entries = RecentDataFiles().Entries();
    const std::size_t index = static_cast<std::size_t>(commandId - kCmdRecentFileFirst);
    state.check = 0;
    if (index < entries.size()) {
        state.enabled = true;
        state.shown = true;
        state.text = "&" + std::to_string(index + 1) + " " + MenuText(RecentFileDisplayName(entries[index]));
        return true;
    }
    // The first item stays as a greyed placeholder; the others are left out.
    state.enabled = false;
    state.shown = index == 0;
    state.text.clear();
    return true;
}

}  // namespace vh::framework
