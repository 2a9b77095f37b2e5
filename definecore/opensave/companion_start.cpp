/*
 * Starts a separate program on the current data file. RunCompanionCommand settles unsaved changes
 * first, then StartCompanionProgram loads the program's name from the string table and tries to
 * start it, showing a message if that fails.
 */
#include "definecore/opensave/companion_start.h"

#include <vector>

#include "definecore/problem/problem_state.h"
#include "framework/app/frame_window.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "platform/base/companion.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {
constexpr int kCannotFindMessage = 1502;
constexpr int kLookedInText = 3980;
}  // namespace

int StartCompanionProgram(int nameString, const std::string& dataPath) {
    const std::string name = vh::LoadResString(nameString);
    std::vector<std::string> arguments;
    // An untitled problem passes no argument at all, rather than an empty one.
    if (!dataPath.empty()) arguments.push_back(dataPath);
    if (!name.empty() && vh::StartCompanionProgram(name, arguments)) return 1;
    // The name, then where it was looked for: a user can see which folder the program should be in.
    std::string text = name;
    if (const std::string folders = vh::CompanionSearchFolders(name); !folders.empty())
        text += "\n\n" + vh::Format(vh::LoadResString(kLookedInText).c_str(), folders.c_str());
    ShowResourceMessageWithText(MessageOwner(), kCannotFindMessage, text);
    return 0;
}

void RunCompanionCommand(int nameString) {
    if (g_modified && !ConfirmSaveChanges()) return;
    // The path is read after the question about saving, so a path set during that save is the one
    // passed on.
    StartCompanionProgram(nameString, g_dataFilePath);
}

}  // namespace vh::definecore
