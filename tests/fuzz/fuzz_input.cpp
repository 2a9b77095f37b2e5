/*
 * Keeps the files of a fuzz run in one scratch folder per process, and supplies the message box
 * handler and the hard stop that the harnesses use.
 */
#include "tests/fuzz/fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/base/message_box.h"

namespace {

struct ScratchFolder {
    ScratchFolder() {
        // mkdtemp replaces the X characters in place, so the pattern must be a writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "vh-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
    }
    ~ScratchFolder() {
        // The error_code form keeps remove_all from throwing file system errors out of a
        // destructor.
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

const std::string& Folder() {
    static ScratchFolder folder;
    return folder.path;
}

}  // namespace

std::string WriteFuzzInput(const std::uint8_t* data, std::size_t size, const std::string& name) {
    const std::string path = Folder() + "/" + name;
    // The temporary stream closes at the end of this statement, so the file is complete before its
    // path is returned. Truncating drops the previous input of that name.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

std::string ReadFuzzFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void FuzzPropertyFailed(const char* what) {
    std::fprintf(stderr, "fuzz: property failed: %s\n", what);
    // abort runs no static destructors, so the scratch folder stays on disk after a failure.
    std::abort();
}

void AnswerMessageBoxesSilently() {
    vh::SetMessageBoxHandler([](vh::Window*, const std::string&, const std::string&, unsigned style) {
        return vh::DefaultMessageBoxAnswer(style);
    });
}
