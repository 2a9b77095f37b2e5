#pragma once
// A folder in which nothing can be removed while the object lives, whoever runs the test: made immutable
// where the file system allows it, else read-only, which only a superuser passes by. Locked() says whether
// a removal there fails now; a test skips what it cannot lock.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace vh::test {

class LockedFolder {
  public:
    explicit LockedFolder(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY)) {
        if (fd_ < 0) return;
        immutable_ = ::ioctl(fd_, FS_IOC_GETFLAGS, &flags_) == 0 &&
                     (flags_ |= FS_IMMUTABLE_FL, ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_) == 0);
        if (!immutable_) readOnly_ = ::fchmod(fd_, 0555) == 0 && ::geteuid() != 0;
    }
    ~LockedFolder() {
        if (fd_ < 0) return;
        if (immutable_) {
            flags_ &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd_, FS_IOC_SETFLAGS, &flags_);
        }
        ::fchmod(fd_, 0755);
        ::close(fd_);
    }
    LockedFolder(const LockedFolder&) = delete;
    LockedFolder& operator=(const LockedFolder&) = delete;

    bool Locked() const { return immutable_ || readOnly_; }

  private:
    int fd_ = -1;
    int flags_ = 0;
    bool immutable_ = false;
    bool readOnly_ = false;
};

}  // namespace vh::test
