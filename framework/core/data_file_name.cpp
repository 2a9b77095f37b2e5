/*
 * Takes data-file paths apart at the extension, puts them together again, and tells whether two
 * paths lead to one file. ExtensionDot holds the rule for where an extension starts, so the
 * methods that find, drop or replace one agree.
 */
#include "framework/core/data_file_name.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/base/paths.h"

namespace vh::framework {

int FileNamePartOffset(std::string_view path) {
    return static_cast<int>(vh::FileNameOffset(path));
}

namespace {
// Index of the '.' that starts the file name's extension, or npos.
std::size_t ExtensionDot(std::string_view path) {
    // The dot is found within the name, so the name's offset is added: in "runs.2/dam.wnd" the
    // name starts at 7 and its dot is at 3, giving 10.
    const std::size_t dot = vh::FileNamePart(path).rfind('.');
    return dot == std::string_view::npos ? dot : vh::FileNameOffset(path) + dot;
}
}  // namespace

int FindFileExtension(std::string_view name, int& dotPosition, int& length, int messageId,
                      MessageReporter report) {
    // The length is set even when 0 is returned, while dotPosition is then left as it was.
    length = static_cast<int>(name.size());
    const std::size_t dot = ExtensionDot(name);
    if (dot == std::string_view::npos) {
        if (report) report(messageId, {});
        return 0;
    }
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

std::string AbsoluteDataFilePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return std::string(path);
    std::vector<char> folder(4096);
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        // ERANGE means the buffer is too small, so it doubles and the call is repeated; another
        // error ends the loop.
        if (errno != ERANGE) return std::string(path);  // no current folder to name: kept as given
        folder.resize(folder.size() * 2);
    }
    std::string absolute(folder.data());
    if (absolute.back() != '/') absolute += '/';
    // "./dam.wnd" is "dam.wnd" here; other parts stay, since a folder link makes ".." mean its target's.
    while (path.size() > 2 && path.substr(0, 2) == "./") path.remove_prefix(2);
    return absolute + std::string(path);
}

bool IsFileOfProblem(const std::string& file, const std::string& dataFile) {
    const std::string_view extension = vh::Extension(file);
    if (extension.empty()) return false;
    const std::string given = vh::FindExistingPath(file);
    const std::string own = vh::FindExistingPath(PathWithExtension(dataFile, "." + std::string(extension)));
    struct stat a, b;
    if (given.empty() || own.empty() || ::stat(given.c_str(), &a) != 0 || ::stat(own.c_str(), &b) != 0)
        return false;
    // Device and inode together identify a file, and stat follows links, so a link to the
    // problem's file matches too.
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace vh::framework
