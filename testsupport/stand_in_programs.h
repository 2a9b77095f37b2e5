#pragma once
// Stand-ins for programs a test's code starts (the suite's programs, the desktop's opener): each writes
// the arguments it was started with into "<its path>.args", one "arg <text>" line each, then a line
// "script <VARNHOLT_SCRIPT>" ("script unset" when it inherited none), and ends.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace vh::test {

inline void WriteStandInProgram(const std::string& path) {
    std::ofstream(path) << "#!/bin/sh\n"
                           "out=\"$0.args\"\n"
                           "for a in \"$@\"; do printf 'arg %s\\n' \"$a\"; done >\"$out.part\"\n"
                           "printf 'script %s\\n' \"${VARNHOLT_SCRIPT-unset}\" >>\"$out.part\"\n"
                           "mv \"$out.part\" \"$out\"\n";
    ::chmod(path.c_str(), 0755);
}

// The lines the stand-in at path wrote, waiting up to five seconds for it (it runs on its own); empty
// when it did not run.
inline std::vector<std::string> StandInRecord(const std::string& path) {
    const std::string record = path + ".args";
    for (int i = 0; i < 100 && !std::filesystem::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace vh::test
