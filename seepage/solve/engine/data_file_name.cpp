/*
 * Splits a path at the last dot of its file name part, so a dot in a folder name is not taken for
 * an extension. One helper finds that dot as an index into the whole path, and the functions here
 * cut or count from it.
 */
#include "seepage/solve/engine/data_file_name.h"

#include "platform/base/paths.h"
#include "seepage/solve/engine/engine_reporting.h"

namespace vh::seepage {

int FileNamePartOffset(std::string_view path) {
    return static_cast<int>(vh::FileNameOffset(path));
}

namespace {
// Index of the '.' that starts the file name's extension, or npos.
std::size_t ExtensionDot(std::string_view path) {
    const std::size_t dot = vh::FileNamePart(path).rfind('.');
    return dot == std::string_view::npos ? dot : vh::FileNameOffset(path) + dot;
}
}  // namespace

int FindFileExtension(std::string_view name, int& dotPosition, int& length) {
    length = static_cast<int>(name.size());
    const std::size_t dot = ExtensionDot(name);
    if (dot == std::string_view::npos) {
        ReportSeepageMessage(1074);
        return 0;
    }
    // One past the dot: "run.dat" gives position 4 and length 7. Without an extension, dotPosition
    // keeps the caller's value.
    dotPosition = static_cast<int>(dot + 1);
    return 1;
}

std::string PathWithoutExtension(std::string_view path) {
    const std::size_t dot = ExtensionDot(path);
    return std::string(dot == std::string_view::npos ? path : path.substr(0, dot));
}

std::string PathWithExtension(std::string_view path, std::string_view extension) {
    return PathWithoutExtension(path) + std::string(extension);
}

}  // namespace vh::seepage
