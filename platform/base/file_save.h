#pragma once
// Opening files as POSIX descriptors, and saving so that a failed save never leaves a cut target:
// the text goes to a temporary file beside the target, which replaces the target only when complete.
#include <string>
#include <string_view>

namespace vh {

// Opens an existing file for reading; when the exact name is not found, a name differing only in
// case is used. -1 on failure with LastSystemError set.
int OpenForReading(const std::string& path);

// What a reader accepts in the place of the file it names.
struct ReadRules {
    // A symbolic link owned by another user, also one further along a chain of links, is refused: what
    // another user planted beside the user's files never decides what is read.
    bool ownLinksOnly = false;
    // A larger file is refused; -1 takes any size.
    long long maxBytes = -1;
};

// Why OpenRegularFileForReading refused a file.
enum class ReadRefusal { None, CannotOpen, NotRegularFile, ForeignLink, TooLarge };

// Opens an existing regular file for reading without ever waiting on it: a FIFO, a device or a folder in
// its place is refused (EINVAL), as are the links and sizes the rules exclude (EACCES, EFBIG). A name not
// found with its exact case is looked up like OpenForReading. -1 on failure with LastSystemError set
// and the reason in `refusal`.
int OpenRegularFileForReading(const std::string& path, const ReadRules& rules,
                              ReadRefusal* refusal = nullptr);

// Creates or truncates a file for writing (0666 less the umask); a symbolic link in its place is refused
// (ELOOP). -1 on failure with LastSystemError set.
int OpenForWriting(const std::string& path);

// Writes every byte, going on after interrupted or partial writes; false with LastSystemError set.
bool WriteWhole(int fd, std::string_view bytes);

// Closes a descriptor opened by the helpers above; -1 is ignored.
void CloseFile(int fd);

// A target that is a symbolic link stays a link: the file it names is replaced, but only when the user
// owns that file and every link on the way to it; any other link is refused with EACCES, so a link planted by
// someone else never redirects a save. Temporary files of this target's name pattern left by a process that
// died are removed when the next one is created.
class ReplacingFile {
  public:
    // syncToDisk: Commit waits until the new file is on the disk (saves of the user's work). Files a run
    // writes again anyway skip the wait; the rename still leaves the old or the new file whole.
    explicit ReplacingFile(std::string target, bool syncToDisk = true);
    ~ReplacingFile();  // discards the temporary file unless committed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Creates the temporary file; false with LastSystemError set.
    bool Open();
    int fd() const { return fd_; }
    // The temporary file's name while it is open (empty otherwise), for writers that open it again.
    const std::string& temporaryPath() const { return temporary_; }
    // Flushes the temporary file to disk and renames it over the target; false (target untouched)
    // with LastSystemError set.
    bool Commit();
    // Removes the temporary file; the target stays as it was.
    void Discard();

  private:
    std::string target_;
    std::string replaced_;  // the target, or the file its link names
    std::string temporary_;
    bool syncToDisk_;
    int fd_ = -1;
};

// The file a run is about to replace, kept aside under a temporary name beside it (a second link to it,
// which takes no room on a full disk) so that a run that fails can put the earlier file back. A kept file
// not put back goes when the object does; one left by a process that was killed is removed as its
// temporary files are.
class KeptFile {
  public:
    KeptFile() = default;
    ~KeptFile() { Drop(); }
    KeptFile(KeptFile&& other) noexcept;
    KeptFile& operator=(KeptFile&& other) noexcept;

    // Keeps the user's own regular file at `path`, dropping one kept before; false when there is none to
    // keep or the file system cannot link it (the run then goes on without).
    bool Keep(const std::string& path);
    // Puts the kept file back over whatever stands at its name now; false when none is kept or the
    // rename fails (the kept file then goes).
    bool Restore();
    // Lets the kept file go; the file at its name stays as it is.
    void Drop();

  private:
    std::string path_;
    std::string kept_;
};

}  // namespace vh
