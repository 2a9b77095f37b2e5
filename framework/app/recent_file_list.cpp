/*
 * Keeps paths newest first and without duplicates, at most size_ of them, and copies them to and
 * from numbered settings entries. Add and Remove change only the list in memory, so their changes
 * last beyond the run only if Write follows.
 */
#include "framework/app/recent_file_list.h"

#include <algorithm>

#include "platform/base/settings_store.h"

namespace vh::framework {

RecentFileList::RecentFileList(std::string section, std::string entryFormat, int size)
    : section_(std::move(section)), entryFormat_(std::move(entryFormat)), size_(std::max(size, 0)) {}

std::string RecentFileList::EntryName(int number) const {
    // The format comes from the string table: only its first %d is filled, anything else stays text.
    std::string name = entryFormat_;
    // "File%d" with 3 gives "File3"; a format without %d gets the number at its end.
    size_t at = name.find("%d");
    if (at == std::string::npos) return name + std::to_string(number);
    return name.replace(at, 2, std::to_string(number));
}

void RecentFileList::Read() {
    entries_.clear();
    for (int i = 1; i <= size_; ++i) {
        std::string path = vh::GetProfileString(section_, EntryName(i), "");
        if (!path.empty() && std::find(entries_.begin(), entries_.end(), path) == entries_.end())
            entries_.push_back(path);
    }
}

bool RecentFileList::Write() const {
    bool ok = true;
    for (int i = 1; i <= size_; ++i) {
        // With 2 entries and a size of 6, File3 to File6 are written empty, replacing what a
        // longer list left there.
        const std::string value = i <= static_cast<int>(entries_.size()) ? entries_[i - 1] : std::string();
        // The write stands before "&& ok", so one failure does not skip the entries after it.
        ok = vh::WriteProfileString(section_, EntryName(i), value) && ok;
    }
    return ok;
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty() || size_ == 0) return;
    Remove(path);
    entries_.insert(entries_.begin(), path);
    if (static_cast<int>(entries_.size()) > size_) entries_.resize(static_cast<size_t>(size_));
}

void RecentFileList::Remove(const std::string& path) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
}

}  // namespace vh::framework
