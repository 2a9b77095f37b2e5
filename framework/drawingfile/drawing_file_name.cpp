/*
 * Derives the drawing file's path from the data file's path and the active document's extension.
 */
#include "framework/drawingfile/drawing_file_name.h"

#include "framework/core/data_file_path.h"
#include "framework/document/drawing_document.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"

namespace vh::framework {

namespace {
constexpr int kDrawingFileExtensionString = 1033;
}

std::string DrawingFileName(std::string_view dataPath) {
    // The document's own extension wins; the string resource serves only when that is empty.
    std::string extension = ActiveDocument().drawingFileExtension;
    if (extension.empty()) extension = vh::LoadResString(kDrawingFileExtensionString);
    if (dataPath.empty() || extension.empty()) return {};
    const char last = extension.back();
    // The comparison is exact: 'D' and 'd' count as different characters.
    if (dataPath.back() == last) return {};
    return vh::ReplaceLastCharacter(dataPath, last);
}

std::string DrawingFileName() {
    return DrawingFileName(g_dataFilePath);
}

}  // namespace vh::framework
