/*
 * Turns a picture's path into one relative to the data file and back, and finds the stored picture
 * again. Both conversions work on the text alone, cutting paths into parts with SplitParts.
 * LocateStoredPicture builds candidate paths from them and returns the first that FindExistingPath
 * confirms.
 */
#include "framework/pictures/relative_paths.h"

#include <vector>

#include "platform/base/paths.h"

namespace vh::framework {

namespace {

// The parts are views into the path, so its text must outlive them. C:\a//b gives C:, a and b.
std::vector<std::string_view> SplitParts(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

void AppendJoined(std::string& out, const std::vector<std::string_view>& parts, std::size_t from,
                  char separator) {
    for (std::size_t i = from; i < parts.size(); ++i) {
        if (i > from) out += separator;
        out += parts[i];
    }
}

}  // namespace

std::string MakeRelativePath(std::string_view base, std::string_view target) {
    const std::vector<std::string_view> baseParts = SplitParts(base);
    const std::vector<std::string_view> targetParts = SplitParts(target);
    // The last part is the file's name and not a folder, so it is left out of the comparison.
    const std::size_t baseFolders = baseParts.empty() ? 0 : baseParts.size() - 1;
    const std::size_t targetFolders = targetParts.empty() ? 0 : targetParts.size() - 1;
    std::size_t common = 0;
    while (common < baseFolders && common < targetFolders && baseParts[common] == targetParts[common])
        ++common;
    std::string relative;
    // With no folder shared there is nothing to climb to: from C:\a\x.dat, the target D:\p\q.bmp
    // stays D:\p\q.bmp.
    if (common == 0) {
        AppendJoined(relative, targetParts, 0, '\\');
        return relative;
    }
    // One step up for each base folder below the shared ones. From C:\a\b\x.dat to C:\a\c\p.bmp
    // two parts are shared and one folder is left, giving ..\c\p.bmp.
    for (std::size_t i = common; i < baseFolders; ++i) relative += "..\\";
    AppendJoined(relative, targetParts, common, '\\');
    return relative;
}

std::string ResolveRelativePath(std::string_view base, std::string_view relative) {
    const std::vector<std::string_view> baseParts = SplitParts(base);
    const std::vector<std::string_view> relativeParts = SplitParts(relative);
    // Only the ".." parts at the start are counted; a later one is copied like a name.
    std::size_t climbs = 0;
    while (climbs < relativeParts.size() && relativeParts[climbs] == "..") ++climbs;
    const char separator = base.find('/') != std::string_view::npos ? '/' : '\\';
    std::string resolved;
    if (base.substr(0, 2) == "\\\\")
        resolved = "\\\\";
    else if (!base.empty() && base[0] == '/')
        resolved = "/";
    // The extra 1 drops the base's file name. /a/b/x.dat with ..\c\p.bmp keeps one part and gives
    // /a/c/p.bmp. The comparison comes first because the sizes are unsigned: too many climbs keep
    // nothing instead of wrapping round.
    const std::size_t kept = baseParts.size() > climbs + 1 ? baseParts.size() - climbs - 1 : 0;
    for (std::size_t i = 0; i < kept; ++i) {
        resolved += baseParts[i];
        resolved += separator;
    }
    AppendJoined(resolved, relativeParts, climbs, separator);
    return resolved;
}

}  // namespace vh::framework

namespace vh::framework {

std::string LocateStoredPicture(std::string_view fullPath, std::string_view relativePath,
                                std::string_view dataFilePath, bool relativeFirst) {
    // Shared by the two places where the full path may be tried; relativeFirst picks which one
    // runs. An empty path is not looked up.
    const auto atFullPath = [&]() -> std::string {
        return fullPath.empty() ? std::string() : vh::FindExistingPath(vh::NativePath(fullPath));
    };
    if (!relativeFirst) {
        std::string found = atFullPath();
        if (!found.empty()) return found;
    }
    if (!dataFilePath.empty() && !relativePath.empty()) {
        std::string found =
            vh::FindExistingPath(vh::NativePath(ResolveRelativePath(dataFilePath, relativePath)));
        if (!found.empty()) return found;
    }
    if (relativeFirst) {
        std::string found = atFullPath();
        if (!found.empty()) return found;
    }
    if (dataFilePath.empty() || relativePath.empty()) return {};
    // The last resort looks right beside the data file: ..\pics\p.bmp with /d/x.dat tries
    // /d/p.bmp.
    const std::vector<std::string_view> parts = SplitParts(relativePath);
    if (parts.empty()) return {};
    // The name is joined on directly, so the folder part has to end with its separator.
    return vh::FindExistingPath(std::string(vh::FolderPart(dataFilePath)) + std::string(parts.back()));
}

}  // namespace vh::framework
