/*
 * Turns the numbered strings of the active table into the items the launcher can offer. Each
 * command is parsed into an action and a target, and the target is then looked up in the given
 * places. An item whose target is not found is skipped silently, while a malformed command is
 * reported. Positions are left for the layout to fill in.
 */
#include "setup/launcher/launcher_items.h"

#include <sys/stat.h>

#include <cstdio>

#include "platform/base/string_table.h"

namespace vh::setup {

namespace {

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// A path below the documents folder: relative, and no part of it leads out or is empty.
bool IsPathInFolder(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    while (!path.empty()) {
        // Checks one part per pass: "guides/a.pdf" tests "guides", then "a.pdf". In "a//b" the
        // second part is empty and fails.
        const std::size_t slash = path.find('/');
        if (!IsPlainFileName(path.substr(0, slash))) return false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // "a/" leaves nothing after its slash; without this test the loop would end and accept it.
        if (slash != std::string_view::npos && path.empty()) return false;
    }
    return true;
}

// stat follows symbolic links, so a link to a regular file passes and a folder does not.
bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool ParseItemCommand(std::string_view command, ItemAction& action, std::string& target) {
    if (command == "exit") {
        action = ItemAction::Exit;
        target.clear();
        return true;
    }
    // Only the first blank separates, so a document's name may contain blanks itself.
    const std::size_t blank = command.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::string_view kind = command.substr(0, blank);
    const std::string_view rest = command.substr(blank + 1);
    if (kind == "program" && IsPlainFileName(rest)) {
        action = ItemAction::StartProgram;
    } else if (kind == "document" && IsPathInFolder(rest)) {
        action = ItemAction::OpenDocument;
    } else {
        return false;
    }
    target = std::string(rest);
    return true;
}

std::vector<LauncherItem> LoadLauncherItems(const ItemPlaces& places) {
    std::vector<LauncherItem> items;
    for (int n = 1; n <= kMaxItems; ++n) {
        LauncherItem item;
        std::string command;
        // A number without a label is a gap in the table, not an error; later numbers are still
        // read.
        if (!FindString(kItemLabelBase + n, item.label)) continue;
        item.description = LoadResString(kItemDescriptionBase + n);
        command = LoadResString(kItemCommandBase + n);
        if (!ParseItemCommand(command, item.action, item.target)) {
            std::fprintf(stderr, "suitesetup: item %d: \"%s\" is not a command\n", n, command.c_str());
            continue;
        }
        switch (item.action) {
            case ItemAction::StartProgram:
                // Calling an empty std::function would throw, so a missing finder counts as
                // program not found.
                item.path = places.findProgram ? places.findProgram(item.target) : std::string();
                // Inside the switch, continue goes on with the next n of the loop, so the item is
                // not added.
                if (item.path.empty()) continue;
                break;
            case ItemAction::OpenDocument:
                if (places.opener.empty() || places.documentsFolder.empty()) continue;
                item.path = places.documentsFolder + item.target;
                if (!IsRegularFile(item.path)) continue;
                break;
            case ItemAction::Exit:
                break;
        }
        items.push_back(std::move(item));
    }
    return items;
}

}  // namespace vh::setup
