/*
 * Lays out, maps, checks and removes the shared memory objects through which a master and its peer
 * exchange data. Create fills a head on its own stack, sizes and maps the object, then copies the
 * head to its start; Open maps the same object by name and accepts it only when LayoutIsSound
 * agrees with the real size. Region then finds the parts by name through the head in the mapping.
 * The object name carries the user id and the master's session id, and RemoveOrphanedSharedBlocks
 * reads both back to find blocks whose master is gone.
 */
#include "platform/ipc/shared_block.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vh {
namespace {

constexpr std::uint32_t kBlockMagic = 0x42534856;  // "VHSB"
constexpr std::size_t kRegionAlignment = 64;

// Both programs read these bytes directly, so the fields have fixed widths and the name is stored
// in place, not through a pointer.
struct PublishedRegion {
    char name[kSharedRegionNameLength];
    std::uint64_t offset;
    std::uint64_t bytes;
};

// The head of every block: what the master laid out, read by the peer before anything else.
struct BlockHeader {
    std::uint32_t magic;
    std::uint32_t regionCount;
    std::uint64_t totalBytes;
    PublishedRegion regions[kMaxSharedRegions];
};

// Rounds up to the next multiple of 64: 65 becomes 128, while 64 stays 64.
constexpr std::size_t AlignUp(std::size_t n) {
    return (n + kRegionAlignment - 1) / kRegionAlignment * kRegionAlignment;
}

// The first region starts here. The head's 16 bytes and 16 regions of 40 bytes make 656, rounded
// up to 704.
constexpr std::size_t kHeaderBytes = AlignUp(sizeof(BlockHeader));

void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

std::string SystemReason(const std::string& what, const std::string& name) {
    return what + " " + name + ": " + std::strerror(errno);
}

bool IsPlainWord(std::string_view name) {
    // The length must stay below the limit because the terminating zero has to fit into
    // PublishedRegion::name as well.
    if (name.empty() || name.size() >= kSharedRegionNameLength) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    return true;
}

std::string OwnPrefix() {
    return "varnholt-" + std::to_string(::geteuid()) + "-";
}

// Signal 0 delivers nothing and only tests the process. Only ESRCH counts as gone: EPERM means
// that the process exists but may not be signalled.
bool ProcessGone(int pid) {
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// The layout as the peer finds it: every region inside the block, in order, none overlapping the head.
bool LayoutIsSound(const BlockHeader& head, std::size_t size) {
    if (head.magic != kBlockMagic || head.totalBytes != size || head.regionCount > kMaxSharedRegions)
        return false;
    // The end of the previous region, starting with the head; requiring each offset to be at least
    // this keeps the regions in order and apart.
    std::uint64_t end = kHeaderBytes;
    for (std::uint32_t i = 0; i < head.regionCount; ++i) {
        const PublishedRegion& r = head.regions[i];
        // Without a zero inside the array, the name would have no end.
        if (std::memchr(r.name, '\0', sizeof r.name) == nullptr) return false;
        // The offset is compared with size first, so that size - r.offset cannot wrap below zero;
        // adding offset and bytes instead could overflow and pass.
        if (r.offset % kRegionAlignment != 0 || r.offset < end || r.offset > size ||
            r.bytes > size - r.offset)
            return false;
        end = r.offset + r.bytes;
    }
    return true;
}

}  // namespace

std::string SharedBlockName(SessionId master, std::string_view name) {
    if (master == 0 || !IsPlainWord(name)) return {};
    return "/" + OwnPrefix() + SessionIdText(master) + "-" + std::string(name);
}

// Both sides unmap, but only the master removes the name. A peer that ends early leaves it in
// place.
SharedBlock::~SharedBlock() {
    if (base_) ::munmap(base_, size_);
    if (master_) ::shm_unlink(name_.c_str());
}

std::unique_ptr<SharedBlock> SharedBlock::Create(SessionId master, std::string_view name,
                                                 const std::vector<SharedRegionSpec>& regions,
                                                 std::string* error) {
    const std::string objectName = SharedBlockName(master, name);
    if (objectName.empty()) {
        SetError(error, "not a shared block name: " + std::string(name));
        return nullptr;
    }
    if (regions.size() > kMaxSharedRegions) {
        SetError(error, "too many regions in " + objectName);
        return nullptr;
    }
    BlockHeader head{};
    head.magic = kBlockMagic;
    std::size_t size = kHeaderBytes;
    for (const SharedRegionSpec& spec : regions) {
        // The limit of 2^40 bytes for each of at most 16 regions keeps the running size far from
        // overflowing 64 bits.
        if (!IsPlainWord(spec.name) || spec.bytes > (std::size_t{1} << 40)) {
            SetError(error, "not a region of a shared block: " + spec.name);
            return nullptr;
        }
        PublishedRegion& r = head.regions[head.regionCount++];
        std::memcpy(r.name, spec.name.c_str(), spec.name.size() + 1);
        // Regions of 100 and 8 bytes get the offsets 704 and 832: 704 + 100 is 804, rounded up to
        // 832. The total is then 896.
        r.offset = size;
        r.bytes = spec.bytes;
        size = AlignUp(size + spec.bytes);
    }
    head.totalBytes = size;

    // O_EXCL makes an existing name an error. That return comes before the SharedBlock exists, so
    // no destructor removes a block that another program made.
    const int fd = ::shm_open(objectName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        SetError(error, SystemReason("cannot create", objectName));
        return nullptr;
    }
    std::unique_ptr<SharedBlock> block(new SharedBlock);
    block->name_ = objectName;
    block->master_ = true;  // from here on the destructor removes the name
    // The user's umask may only narrow the mode; make it exactly private whatever it was.
    if (::fchmod(fd, 0600) != 0 || ::ftruncate(fd, static_cast<off_t>(size)) != 0) {
        SetError(error, SystemReason("cannot size", objectName));
        ::close(fd);
        return nullptr;
    }
    void* base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) {
        SetError(error, SystemReason("cannot map", objectName));
        return nullptr;
    }
    block->base_ = base;
    block->size_ = size;
    // Only the head needs writing: ftruncate extended the new, empty object with zero bytes, so
    // the regions are already cleared.
    std::memcpy(base, &head, sizeof head);
    return block;
}

std::unique_ptr<SharedBlock> SharedBlock::Open(SessionId master, std::string_view name, std::string* error,
                                               bool* missing) {
    if (missing) *missing = false;
    const std::string objectName = SharedBlockName(master, name);
    if (objectName.empty()) {
        SetError(error, "not a shared block name: " + std::string(name));
        return nullptr;
    }
    const int fd = ::shm_open(objectName.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0) {
        // Read errno before anything else can change it. Other reasons, such as a denied
        // permission, leave missing false.
        if (missing) *missing = errno == ENOENT;
        SetError(error, SystemReason("cannot open", objectName));
        return nullptr;
    }
    struct stat info {};
    // The minimum size also guarantees that the copy of the head below stays inside the mapping.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid() ||
        (info.st_mode & 077) != 0 || static_cast<std::size_t>(info.st_size) < kHeaderBytes) {
        SetError(error, "not a block of this user's master: " + objectName);
        ::close(fd);
        return nullptr;
    }
    const std::size_t size = static_cast<std::size_t>(info.st_size);
    void* base = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (base == MAP_FAILED) {
        SetError(error, SystemReason("cannot map", objectName));
        return nullptr;
    }
    // From here the destructor unmaps the block if its layout is refused; master_ stays false, so
    // the name survives.
    std::unique_ptr<SharedBlock> block(new SharedBlock);
    block->name_ = objectName;
    block->base_ = base;
    block->size_ = size;
    // The layout is tested on a private copy, which the other program cannot change between two
    // tests.
    BlockHeader head;
    std::memcpy(&head, base, sizeof head);
    if (!LayoutIsSound(head, size)) {
        SetError(error, "the layout of " + objectName + " does not fit its size");
        return nullptr;
    }
    return block;
}

void SharedBlock::Unlink() const {
    ::shm_unlink(name_.c_str());
}

// The pointer returned leads into the mapping and is valid only as long as this SharedBlock lives.
void* SharedBlock::Region(std::string_view name, std::size_t atLeast, std::size_t* bytes) const {
    if (!base_) return nullptr;
    const auto* head = static_cast<const BlockHeader*>(base_);
    // The head is read from shared memory again, where the peer can also write, so the count and
    // the bounds are tested anew on every call.
    for (std::uint32_t i = 0; i < head->regionCount && i < kMaxSharedRegions; ++i) {
        const PublishedRegion& r = head->regions[i];
        if (name != std::string_view(r.name, ::strnlen(r.name, sizeof r.name))) continue;
        if (r.bytes < atLeast || r.offset > size_ || r.bytes > size_ - r.offset) return nullptr;
        if (bytes) *bytes = static_cast<std::size_t>(r.bytes);
        return static_cast<char*>(base_) + r.offset;
    }
    return nullptr;
}

int RemoveOrphanedSharedBlocks() {
    DIR* folder = ::opendir("/dev/shm");
    if (!folder) return 0;
    const std::string prefix = OwnPrefix();
    // Names are gathered first and removed after the folder is closed, so the listing does not
    // change while it is being read.
    std::vector<std::string> orphans;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view file(entry->d_name);
        if (file.substr(0, prefix.size()) != prefix) continue;
        const std::string_view rest = file.substr(prefix.size());
        // A session id is all digits, so the first dash ends it even when the block's own name
        // contains dashes. In "5299989643269-node-values" the id is 5299989643269, whose high half
        // is process 1234.
        const std::size_t dash = rest.find('-');
        if (dash == std::string_view::npos) continue;
        const SessionId session = ParseSessionId(std::string(rest.substr(0, dash)));
        if (session != 0 && ProcessGone(SessionProcessId(session)))
            orphans.emplace_back("/" + std::string(file));
    }
    ::closedir(folder);
    int removed = 0;
    // A name that cannot be removed, perhaps because another program was quicker, is not counted.
    for (const std::string& orphan : orphans)
        if (::shm_unlink(orphan.c_str()) == 0) ++removed;
    return removed;
}

}  // namespace vh
