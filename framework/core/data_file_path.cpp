/*
 * Keeps the current data file's path with the offset of its name, so that DataFileName can cut the
 * name out directly.
 */
#include "framework/core/data_file_path.h"

#include "platform/base/paths.h"

namespace vh::framework {

std::string g_dataFilePath;
std::size_t g_dataFileNameOffset = 0;

void SetDataFilePath(std::string_view path) {
    g_dataFilePath.assign(path);
    g_dataFileNameOffset = vh::FileNameOffset(g_dataFilePath);
}

std::string DataFileName() {
    // substr throws for an offset past the end, so a path that has become shorter gets its offset
    // worked out again.
    if (g_dataFileNameOffset > g_dataFilePath.size())
        g_dataFileNameOffset = vh::FileNameOffset(g_dataFilePath);
    return g_dataFilePath.substr(g_dataFileNameOffset);
}

}  // namespace vh::framework
