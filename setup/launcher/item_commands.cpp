/*
 * Carries out a chosen launcher item by starting one process, and reports a failed start on
 * standard error. The item's path must have been filled in when the items were loaded.
 */
#include "setup/launcher/item_commands.h"

#include <cstdio>
#include <cstring>

#include "platform/base/companion.h"
#include "platform/base/message_box.h"

namespace vh::setup {

bool RunItemCommand(const LauncherItem& item, const ItemPlaces& places) {
    bool started = false;
    std::string program;
    switch (item.action) {
        case ItemAction::StartProgram:
            program = item.path;
            started = StartProgram(program, {});
            break;
        case ItemAction::OpenDocument:
            program = places.opener;
            started = StartProgram(program, {item.path});
            break;
        // Leaves before the report below, since starting nothing is no failure here.
        case ItemAction::Exit:
            return false;
    }
    if (!started)
        std::fprintf(stderr, "suitesetup: %s: cannot start %s: %s\n", item.label.c_str(),
                     program.empty() ? item.target.c_str() : program.c_str(),
                     std::strerror(LastSystemError()));
    return started;
}

}  // namespace vh::setup
