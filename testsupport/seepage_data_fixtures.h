#pragma once
// Every seepage data file the tests and the examples hold, for the tests that go through all of them.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vh::test {

// The .wnd files under the fixtures folder and the bundled examples, sorted. The older text files that
// are imported (folder "import") share the extension but are no data files.
inline std::vector<std::string> SeepageDataFileFixtures(const std::string& fixtures) {
    namespace fs = std::filesystem;
    std::vector<std::string> paths;
    const fs::path examples = fs::path(fixtures) / ".." / ".." / "examples" / "seepage";
    for (const fs::path& folder : {fs::path(fixtures), examples}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".wnd") continue;
            if (entry.path().parent_path().filename() == "import") continue;
            paths.push_back(fs::weakly_canonical(entry.path()).string());
        }
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace vh::test
