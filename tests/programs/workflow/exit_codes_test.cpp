// One rule for the exit code of every program, as a batch job reads it: a data file the program cannot
// open or read is a failure of its own (1), an option it does not have is refused with its usage (2),
// and what it shows of a damaged file never holds a raw control byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "tests/programs/workflow/program_run.h"

namespace {

struct Program {
    const char* name;
    const char* path;
    const char* extension;
};

const Program kPrograms[] = {
#ifdef VH_WENDAL1
    {"wendal1", VH_WENDAL1, ".wnd"}, {"wendal2", VH_WENDAL2, ".wnd"}, {"wendal3", VH_WENDAL3, ".wnd"},
#endif
#ifdef VH_BRAVIK1
    {"bravik1", VH_BRAVIK1, ".brv"}, {"bravik2", VH_BRAVIK2, ".brv"}, {"bravik3", VH_BRAVIK3, ".brv"},
#endif
#ifdef VH_KALDOR1
    {"kaldor1", VH_KALDOR1, ".kld"}, {"kaldor2", VH_KALDOR2, ".kld"}, {"kaldor3", VH_KALDOR3, ".kld"},
#endif
#ifdef VH_STROVA1
    {"strova1", VH_STROVA1, ".stv"},
#endif
#ifdef VH_STROVA2
    {"strova2", VH_STROVA2, ".stv"},
#endif
#ifdef VH_STROVA3
    {"strova3", VH_STROVA3, ".stv"},
#endif
#ifdef VH_MIRREN1
    {"mirren1", VH_MIRREN1, ".mrn"},
#endif
#ifdef VH_MIRREN2
    {"mirren2", VH_MIRREN2, ".mrn"},
#endif
#ifdef VH_MIRREN3
    {"mirren3", VH_MIRREN3, ".mrn"},
#endif
};

bool HasRawControl(const std::string& text) {
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\n' && c != '\t' && c != '\r') || byte == 0x7F) return true;
    }
    return false;
}

std::string FirstMessage(const std::string& output) {
    const std::size_t at = output.find("message:");
    return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
}

TEST(ExitCodes, EveryProgramTellsABadDataFileAndAnUnknownOptionAlike) {
    const std::string folder = testing::TempDir() + "exit_codes_" + std::to_string(::getpid());
    std::filesystem::create_directories(folder);
    // Bytes as a damaged disk gives them, with a terminal's escape sequence among them.
    std::string noise = "\x1b[2J\x1b]0;owned\x07";
    std::mt19937 random(109);
    for (int i = 0; i < 4096; ++i) noise += static_cast<char>(random() & 0xFF);
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const std::string ext = program.extension;
        std::filesystem::create_directories(folder + "/folder" + ext);
        std::ofstream(folder + "/noise" + ext, std::ios::binary) << noise;
        std::ofstream(folder + "/empty" + ext, std::ios::binary).flush();
        struct Case {
            std::string argument;
            int exitCode;
        } const cases[] = {
            {"absent" + ext, 1}, {"folder" + ext, 1}, {"noise" + ext, 1},
            {"empty" + ext, 1},  {"--frobnicate", 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.argument);
            std::string output;
            const int code = vh::test::RunHeadless(folder, program.path, "quit\n", c.argument, output);
            EXPECT_EQ(code, c.exitCode) << output;
            EXPECT_FALSE(HasRawControl(output)) << output;
            if (c.exitCode == 2) {
                EXPECT_NE(output.find(std::string(program.name) + ": unknown option " + c.argument),
                          std::string::npos)
                    << output;
                EXPECT_NE(output.find(std::string("Usage: ") + program.name + " [data file]"),
                          std::string::npos)
                    << output;
            } else {
                EXPECT_TRUE(vh::test::Complains(output)) << output;
                // The first thing said is about the data file itself, by its name or as the data file,
                // not about a file beside it; bytes that are no text are no older version of one.
                const std::string first = FirstMessage(output);
                EXPECT_TRUE(first.find(c.argument) != std::string::npos ||
                            first.find("data") != std::string::npos ||
                            first.find("Data") != std::string::npos)
                    << first;
                EXPECT_EQ(first.find("not compatible"), std::string::npos) << first;
            }
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
