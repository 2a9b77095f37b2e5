#include "slope/solve/result_file_names.h"

namespace vh::slope {

std::string ResultFilePath(std::string_view dataFilePath, std::string_view extension) {
    const std::size_t slash = dataFilePath.find_last_of('/');
    const std::size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = dataFilePath.find_last_of('.');
    // A leading dot names a hidden file, not an extension.
    const bool hasExtension = dot != std::string_view::npos && dot > nameStart;
    std::string path(dataFilePath.substr(0, hasExtension ? dot : dataFilePath.size()));
    path += extension;
    return path;
}

}  // namespace vh::slope
