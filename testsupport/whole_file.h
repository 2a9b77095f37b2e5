#pragma once
// A file's bytes read or written whole, for tests that compare files or make fixtures on the fly.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vh::test {

// Empty when the file cannot be read.
inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates the folders on the way.
inline void WriteWholeFile(const std::string& path, const std::string& bytes) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace vh::test
