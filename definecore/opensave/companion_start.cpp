#include "definecore/opensave/companion_start.h"

#include <vector>

#include "definecore/app/frame_window.h"
#include "definecore/problem/problem_state.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "platform/base/companion.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {
constexpr int kCannotFindMessage = 1502;
}

int StartCompanionProgram(int nameString, const std::string& dataPath) {
    const std::string name = vh::LoadResString(nameString);
    std::vector<std::string> arguments;
    if (!dataPath.empty()) arguments.push_back(dataPath);
    if (!name.empty() && vh::StartCompanionProgram(name, arguments)) return 1;
    ShowResourceMessageWithText(MessageOwner(), kCannotFindMessage, name);
    return 0;
}

void RunCompanionCommand(int nameString) {
    if (g_modified && !ConfirmSaveChanges()) return;
    StartCompanionProgram(nameString, g_dataFilePath);
}

}  // namespace vh::definecore
