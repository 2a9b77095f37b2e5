/*
 * Asks where to save a print to file by building a save request from the caller's string ids and
 * running it; a filter that fails to load ends it before the dialog opens.
 */
#include "framework/dialogs/print_file_dialog.h"

#include <vector>

#include "framework/core/file_helpers.h"
#include "platform/base/string_table.h"
#include "platform/ui/common_dialogs.h"

namespace vh::framework {

std::string AskPrintFilePath(vh::Window* owner, const PrintFileTexts& texts) {
    std::vector<std::string> parts;
    if (!LoadFileFilter(owner, texts.filter, parts)) return {};
    vh::FileDialogRequest request;
    request.kind = vh::FileDialogRequest::Save;
    request.owner = owner;
    request.title = vh::LoadResString(texts.title);
    // Parts pair up as name and pattern; an empty name or an unpaired last part ends the list.
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2)
        request.filters.push_back(vh::FileFilter{parts[i], parts[i + 1]});
    request.defaultExtension = vh::LoadResString(texts.extension);
    request.overwritePrompt = true;
    if (!vh::RunFileDialog(request)) return {};
    return request.fileName;
}

}  // namespace vh::framework
