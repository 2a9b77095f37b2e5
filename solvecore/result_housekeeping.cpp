/*
 * Deletes, checks and copies the result files around a run. DeleteEarlierOutputs lists the folder
 * by name prefix, filters the names by their step number and reports each deletion, while the
 * removals for one step or the initial state build the exact names instead. Both ways go through
 * OutputExists, which keeps folders from being removed. The restart check compares the time stated
 * in a step file with the time table, and CopyWholeFile commits its output only after a complete
 * copy.
 */
#include "solvecore/result_housekeeping.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "framework/core/line_input.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "solvecore/result_file_names.h"

namespace vh::solvecore {

namespace {

// The step a result file's ending names: `rest` follows "<stem>.<letter>" and must be digits only (none
// means 0). Values past any time table are held at a large number instead of overflowing.
bool StepOfEnding(std::string_view rest, long& step) {
    step = 0;
    for (char c : rest) {
        if (c < '0' || c > '9') return false;
        step = std::min(step * 10 + (c - '0'), 1000000000L);
    }
    return true;
}

// Names in the folder that begin with `prefix` exactly, in name order.
std::vector<std::string> NamesStartingWith(const std::string& folder, std::string_view prefix) {
    std::vector<std::string> names;
    // FolderPart may leave nothing for a bare file name; the current folder is then the one to
    // list.
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.size() >= prefix.size() && name.substr(0, prefix.size()) == prefix) names.emplace_back(name);
    }
    ::closedir(dir);
    // readdir promises no order; sorting makes the order of the panel lines, and which failed name
    // comes first, repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// Deletes one file, with the panel lines: the heading before the first deletion, then the file's name.
// False when the file is there and stays.
bool DeleteWithReport(const std::string& path, std::string_view name, int headingId,
                      const std::function<void(std::string_view)>& panelLine, bool& deletedBefore) {
    // A file that is already absent counts as success and gets no panel line.
    if (!OutputExists(path)) return true;
    if (std::remove(path.c_str()) != 0) return false;
    // Reached only after a successful removal, so a call that deletes nothing shows no heading.
    if (!deletedBefore && panelLine) panelLine(vh::LoadResString(headingId));
    deletedBefore = true;
    if (panelLine) panelLine(name);
    return true;
}

}  // namespace

bool OutputExists(const std::string& path) {
    struct stat info;
    // lstat looks at a link itself, so a link whose target is gone still counts as an output. The
    // folder test matters because std::remove also deletes an empty folder.
    return ::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void RemoveOutput(const std::string& path) {
    if (OutputExists(path)) std::remove(path.c_str());
}

std::string DeleteEarlierOutputs(const std::string& stemPath, const EarlierOutputs& outputs, int headingId,
                                 const std::function<void(std::string_view line)>& panelLine) {
    const std::string folder(vh::FolderPart(stemPath));
    const std::string stemName(vh::FileNamePart(stemPath));
    bool deletedBefore = false;
    std::string kept;
    const auto remove = [&](const std::string& name) {
        // The deletion comes first in the condition, so it is tried for every name; `kept` only
        // decides whether a failed name is recorded, which leaves the first one in it.
        if (!DeleteWithReport(folder + name, name, headingId, panelLine, deletedBefore) && kept.empty())
            kept = name;
    };
    if (outputs.initialState) {
        for (char letter : outputs.letters) remove(stemName + vh::Format(".%cin", letter));
    }
    for (char letter : outputs.letters) {
        const std::string prefix = stemName + '.' + letter;
        for (const std::string& name : NamesStartingWith(folder, prefix)) {
            long step = 0;
            // The prefix also matches other endings: "dam.hin" leaves "in", which is not a number,
            // so the initial-state file is passed over here.
            if (!StepOfEnding(std::string_view(name).substr(prefix.size()), step)) continue;
            // With firstStep 3, "dam.h02" stays and "dam.h03" goes. With firstStep 0 and
            // keepStepZero, "dam.h00" stays and "dam.h01" goes.
            if ((outputs.keepStepZero && step == 0) || step < outputs.firstStep) continue;
            remove(name);
        }
    }
    return kept;
}

void RemoveStepFiles(std::string_view basePath, std::string_view letters, int step) {
    for (char letter : letters) RemoveOutput(ResultFileName(basePath, letter, step));
}

void RemoveInitialStateFiles(std::string_view basePath, std::string_view letters) {
    for (char letter : letters) RemoveOutput(InitialFileName(basePath, letter));
}

int SavedStepFileMatchesTime(const std::string& path, float elapsedTime) {
    vh::framework::LineInput in;
    if (!in.Open(path)) return -1;
    // The step line is the fifth; a file that ends sooner states no time and gives 0.
    for (int line = 1; line <= 5; ++line) {
        if (in.Next() != 1) return 0;
    }
    float stated = 0;
    // The step number is read but not stored, so a successful scan counts one conversion, the
    // time.
    if (std::sscanf(in.Line(), " %*d %f", &stated) != 1) return 0;
    // The table's time as the step line writes it, read back the way the file's time was read.
    float expected = 0;
    // The format keeps five significant digits. A table time of 0.3333333 becomes +3.3333E-01 and
    // is read back as 0.33333, which equals the file's value; compared directly, the two would
    // differ.
    const std::string written = vh::Format("%+12.4E", static_cast<double>(elapsedTime));
    if (std::sscanf(written.c_str(), "%f", &expected) != 1) return 0;
    return stated == expected ? 1 : 0;
}

int FindLastSavedStep(std::string_view basePath, char letter, const std::vector<float>& elapsedTimes) {
    int last = 0;
    for (int i = 1; i <= static_cast<int>(elapsedTimes.size()); ++i) {
        const int match = SavedStepFileMatchesTime(ResultFileName(basePath, letter, i), elapsedTimes[i - 1]);
        if (match != 0) {
            last = i;
        } else if (last > 0) {
            break;
        }
    }
    return last;
}

std::string ExistingRegularFile(const std::string& path) {
    std::string found = vh::FindExistingPath(path);
    struct stat info;
    // stat follows links, so a link to a regular file is accepted, while a folder or a device
    // gives an empty path.
    if (found.empty() || ::stat(found.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
    return found;
}

bool CopyWholeFile(const std::string& from, const std::string& to) {
    const int in = vh::OpenForReading(from);
    if (in < 0) return false;
    vh::ReplacingFile out(to, false);
    bool copied = out.Open();
    char buffer[1 << 16];
    while (copied) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        // A signal that interrupts the read before any data arrives is no failure; the read is
        // tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // Only a read of 0 bytes, the end of the file, ends the copy as a success.
            copied = n == 0;
            break;
        }
        // write may take fewer bytes than asked: if 40000 of 65536 go out, the next turn sends the
        // remaining 25536 from that offset.
        for (ssize_t done = 0; copied && done < n;) {
            const ssize_t w = ::write(out.fd(), buffer + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            // A write of 0 bytes counts as a failure too, which keeps this loop from turning
            // forever.
            copied = w > 0;
            done += w > 0 ? w : 0;
        }
    }
    vh::CloseFile(in);
    // Commit is reached only when everything was copied, and its own failure also makes the result
    // false.
    return copied && out.Commit();
}

}  // namespace vh::solvecore
