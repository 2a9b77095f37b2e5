/*
 * Makes a uniquely named folder under the system's temporary directory once per process, and
 * deletes it with its contents when static objects are destroyed at a normal exit.
 */
#include "bench/support/bench_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace vh::bench {

namespace {

struct BenchFolderOwner {
    std::string path;
    ~BenchFolderOwner() {
        std::error_code error;
        if (!path.empty()) std::filesystem::remove_all(path, error);
    }
};

}  // namespace

const std::string& BenchFolder(const char* prefix) {
    static const BenchFolderOwner owner{[prefix] {
        std::error_code error;
        const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
        if (error) return std::string();
        std::string pattern = (temp / (std::string(prefix) + "_XXXXXX")).string();
        // mkdtemp replaces the six X's in place, so pattern then holds the folder's real path.
        return std::string(::mkdtemp(pattern.data()) != nullptr ? pattern : "");
    }()};
    return owner.path;
}

}  // namespace vh::bench
