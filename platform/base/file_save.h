#pragma once
// Opening files as POSIX descriptors, and saving so that a failed save never leaves a cut target:
// the text goes to a temporary file beside the target, which replaces the target only when complete.
#include <string>

namespace vh {

// Opens an existing file for reading; when the exact name is not found, a name differing only in
// case is used. -1 on failure with LastSystemError set.
int OpenForReading(const std::string& path);

// Creates or truncates a file for writing (0666 less the umask). -1 on failure with LastSystemError set.
int OpenForWriting(const std::string& path);

// Closes a descriptor opened by the helpers above; -1 is ignored.
void CloseFile(int fd);

class ReplacingFile {
  public:
    explicit ReplacingFile(std::string target);
    ~ReplacingFile();  // discards the temporary file unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file; false with LastSystemError set.
    bool Open();
    int fd() const { return fd_; }
    // Flushes the temporary file to disk and renames it over the target; false (target untouched)
    // with LastSystemError set.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

  private:
    std::string target_;
    std::string temporary_;
    int fd_ = -1;
};

}  // namespace vh
