/*
 * Builds result-file names from a base path and a letter, and judges a picked name by its form
 * alone, without opening the file.
 */
#include "solvecore/result_file_names.h"

#include "platform/base/format.h"
#include "platform/base/paths.h"

namespace vh::solvecore {

std::string ResultFileName(std::string_view basePath, char letter, int step) {
    return std::string(basePath) + vh::Format(".%c%02d", letter, step);
}

std::string InitialFileName(std::string_view basePath, char letter) {
    return std::string(basePath) + vh::Format(".%cin", letter);
}

ResultFileNameCheck IsResultFileName(std::string_view path) {
    // A '.' in a folder name is no extension.
    const std::string_view name = vh::FileNamePart(path);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return ResultFileNameCheck::NoExtension;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // Tested before the digits, because the "in" of "dam.hin" would fail them.
    if (name.size() >= 2 && lower(name[name.size() - 2]) == 'i' && lower(name.back()) == 'n')
        return ResultFileNameCheck::Accepted;
    // Starts past the dot and the letter: in "dam.h05" the dot is at index 3, so '0' and '5' are
    // tested; "dam.dat" fails at index 5.
    for (std::size_t i = dot + 2; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return ResultFileNameCheck::NotAStepFile;
    return ResultFileNameCheck::Accepted;
}

}  // namespace vh::solvecore
