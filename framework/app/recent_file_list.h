#pragma once
// A most-recently-used list of paths kept in one section of the program's settings ("File1", ...).
#include <string>
#include <vector>

namespace vh::framework {

class RecentFileList {
  public:
    // entryFormat holds one %d for the entry number from 1 ("File%d", "Import%d").
    RecentFileList(std::string section, std::string entryFormat, int size);

    // Reads the entries from the settings; empty and missing entries are skipped.
    void Read();
    // Writes every entry (an empty value for an unused one). False when the store cannot be written.
    bool Write() const;

    // Moves the path to the top, dropping the oldest entry when the list is full.
    void Add(const std::string& path);
    void Remove(const std::string& path);
    const std::vector<std::string>& Entries() const { return entries_; }

  private:
    std::string EntryName(int number) const;

    std::string section_;
    std::string entryFormat_;
    int size_;
    std::vector<std::string> entries_;
};

}  // namespace vh::framework
