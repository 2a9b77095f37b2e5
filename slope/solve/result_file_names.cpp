/*
 * Derives a result file's path from the data file's path and an extension.
 */
#include "slope/solve/result_file_names.h"

#include "framework/core/data_file_name.h"

namespace vh::slope {

std::string ResultFilePath(std::string_view dataFilePath, std::string_view extension) {
    return vh::framework::PathWithExtension(dataFilePath, extension);
}

}  // namespace vh::slope
