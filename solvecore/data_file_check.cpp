/*
 * Tests a path on disk and returns the message for the first reason to refuse it.
 */
#include "solvecore/data_file_check.h"

#include <filesystem>
#include <system_error>

#include "framework/core/file_helpers.h"

namespace vh::solvecore {

int DataFileRefusal(const std::string& path, const DataFileRefusals& refusals) {
    std::error_code error;
    if (!vh::framework::FileExists(path.c_str())) return refusals.missing;
    if (std::filesystem::is_directory(path, error) ||
        (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)))
        return refusals.notAFile;
    // When file_size fails it returns the largest value, not 0, so a failed query does not count
    // as empty.
    if (std::filesystem::is_regular_file(path, error) && std::filesystem::file_size(path, error) == 0)
        return refusals.emptyFile;
    return 0;
}

}  // namespace vh::solvecore
