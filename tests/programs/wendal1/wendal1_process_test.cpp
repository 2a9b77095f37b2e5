// The wendal1 executable itself under a headless script: its compiled-in resources and texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/whole_file.h"

namespace {

using vh::test::ReadWholeFile;

struct ProgramRun {
    std::string output;
    int status = -1;
};

ProgramRun RunWendal1(const std::string& folder, const std::string& script, const std::string& argument,
                      const std::string& program = WENDAL1_EXE, const std::string& environment = "") {
    std::ofstream(folder + "/run.script") << script;
    const std::string command = environment + " XDG_CONFIG_HOME='" + folder +
                                "' VARNHOLT_UI=headless VARNHOLT_SCRIPT='" + folder + "/run.script' '" +
                                program + "' " + argument + " 2>&1";
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    run.status = pclose(pipe);
    return run;
}

TEST(Wendal1Program, RunsAScriptWithItsOwnTextsAndEnds) {
    char pattern[] = "/tmp/wendal1-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const ProgramRun run = RunWendal1(folder,
                                      "command 172\n"
                                      "command 57670\n"
                                      "command 104\n"
                                      "quit\n",
                                      "'" + folder + "/missing dam.wnd'");
    // The script ran to its end; the data file it was given was not there.
    EXPECT_EQ(run.status, 1 << 8) << run.output;
    EXPECT_NE(run.output.find("File does not exist."), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("help: context 11601"), std::string::npos) << run.output;
    // Save of the untitled problem asks for a name.
    EXPECT_NE(run.output.find("file: save: cancelled"), std::string::npos) << run.output;
    EXPECT_TRUE(std::filesystem::exists(folder + "/Varnholt/WENDAL DEFINE v4.ini"));
    std::filesystem::remove_all(folder);
}

// A folder given for the data file: one message that names it, and an empty problem.
TEST(Wendal1Program, AFolderGivenForTheDataFileIsNamedOnce) {
    char pattern[] = "/tmp/wendal1-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    std::filesystem::create_directory(folder + "/dam.wnd");
    const ProgramRun run = RunWendal1(folder, "quit\n", "'" + folder + "/dam.wnd'");
    EXPECT_EQ(run.status, 1 << 8) << run.output;
    const std::string said = folder + "/dam.wnd is a folder.";
    const std::size_t at = run.output.find(said);
    EXPECT_NE(at, std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(said, at + 1), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Line:"), std::string::npos) << run.output;
    std::filesystem::remove_all(folder);
}

// --help is no file name: it prints the command line and what a run without a display needs.
TEST(Wendal1Program, HelpPrintsTheCommandLineAndTheHeadlessVariables) {
    char pattern[] = "/tmp/wendal1-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    const ProgramRun run = RunWendal1(folder, "command 104\n", "--help");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.rfind("Usage: wendal1 [data file]\n", 0), 0u) << run.output;
    EXPECT_NE(run.output.find("VARNHOLT_SCRIPT"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("command 104"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder + "/Varnholt"));
    std::filesystem::remove_all(folder);
}

std::string MakeFolder() {
    char pattern[] = "/tmp/wendal1-run-XXXXXX";
    return mkdtemp(pattern) ? std::string(pattern) : std::string();
}

// The bundled examples come with their drawings: each opens without a message.
TEST(Wendal1Program, TheBundledExamplesOpenWithTheirDrawings) {
    for (const char* name : {"dam", "drainage"}) {
        SCOPED_TRACE(name);
        const std::string folder = MakeFolder();
        ASSERT_FALSE(folder.empty());
        const std::string examples = VH_FIXTURES "/../../examples/seepage/";
        for (const char* extension : {".wnd", ".wn2"})
            std::filesystem::copy_file(examples + name + extension, folder + "/" + name + extension);
        const ProgramRun run = RunWendal1(folder, "quit\n", "'" + folder + "/" + name + ".wnd'");
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find("message:"), std::string::npos) << run.output;
        std::filesystem::remove_all(folder);
    }
}

std::vector<std::string> Lines(const std::string& path) {
    std::istringstream in(ReadWholeFile(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Keys in an initial water table of one line: the problem is modified as a user modifies it.
constexpr const char* kKeyInWaterTable =
    "command 40004\n"
    "set 273 1\nset 500 0\nset 501 9\nclick 244\n"
    "set 273 2\nset 500 10\nset 501 3\nclick 244\n"
    "click 1\n";

TEST(Wendal1Program, OpensModifiesSavesUnderANewNameAndQuitsWithoutAQuestion) {
    const std::string folder = MakeFolder();
    ASSERT_FALSE(folder.empty());
    const std::string original = folder + "/dam.wnd";
    std::filesystem::copy_file(VH_FIXTURES "/../../examples/seepage/dam.wnd", original);
    const std::string saved = folder + "/new dam.wnd";
    const ProgramRun run =
        RunWendal1(folder, std::string(kKeyInWaterTable) + "command 105\nfile " + saved + "\nquit\n",
                   "'" + original + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("Save current changes"), std::string::npos) << run.output;
    EXPECT_EQ(ReadWholeFile(original), ReadWholeFile(VH_FIXTURES "/../../examples/seepage/dam.wnd"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/new dam.wn2"));

    // The file read, with the save's date and time and the water table keyed in.
    std::vector<std::string> before = Lines(original), after = Lines(saved);
    ASSERT_EQ(after.size(), before.size() + 2) << run.output;
    const auto table = std::find(after.begin(), after.end(), " WATERTABLE     1\r");
    ASSERT_NE(table, after.end());
    EXPECT_EQ(table[1], "     1     1 +1.0000e+000\r");  // one segment between the two points
    EXPECT_EQ(table[2], "     1 +0.0000e+000 +9.0000e+000 +1.0000e+001 +3.0000e+000\r");
    after.erase(table, table + 3);
    before.erase(std::find(before.begin(), before.end(), " WATERTABLE     0\r"));
    after.erase(after.begin() + 5, after.begin() + 7);
    before.erase(before.begin() + 5, before.begin() + 7);
    EXPECT_EQ(after, before);
    std::filesystem::remove_all(folder);
}

// A folder that cannot take the file (a plain file stands in its place, which holds for every user): the
// save fails, the old file stays, and closing asks again.
TEST(Wendal1Program, AFailedSaveKeepsTheOldFileAndTheQuestionAtExit) {
    const std::string folder = MakeFolder();
    ASSERT_FALSE(folder.empty());
    const std::string original = folder + "/dam.wnd";
    std::filesystem::copy_file(VH_FIXTURES "/../../examples/seepage/dam.wnd", original);
    std::ofstream(folder + "/blocked") << "not a folder";
    const ProgramRun run = RunWendal1(folder,
                                      std::string(kKeyInWaterTable) + "command 105\nfile " + folder +
                                          "/blocked/dam.wnd\nquit\nanswer yes\n",
                                      "'" + original + "'");
    const std::size_t failed = run.output.find("Cannot open file.");
    const std::size_t asked = run.output.find("Save current changes: dam.wnd");
    ASSERT_NE(failed, std::string::npos) << run.output;
    ASSERT_NE(asked, std::string::npos) << run.output;
    EXPECT_LT(failed, asked);
    EXPECT_NE(run.output.find("Cannot open file.", asked), std::string::npos) << run.output;
    EXPECT_EQ(ReadWholeFile(original), ReadWholeFile(VH_FIXTURES "/../../examples/seepage/dam.wnd"));
    EXPECT_EQ(ReadWholeFile(folder + "/blocked"), "not a folder");
    std::filesystem::remove_all(folder);
}

// A script exports the drawing, its texts measured without a display, as an enhanced metafile and as a
// placeable Windows metafile; the files named without an extension get their type's.
TEST(Wendal1Program, ExportsTheDrawingAsBothMetafilesWithoutADisplay) {
    const std::string folder = MakeFolder();
    ASSERT_FALSE(folder.empty());
    const std::string data = folder + "/dam.wnd";
    std::filesystem::copy_file(VH_FIXTURES "/seepage/dam_v423.wnd", data);
    std::string drawing = ReadWholeFile(VH_FIXTURES "/drawing/dam_v423.wn2");
    for (std::size_t at = drawing.find("@FOLDER@"); at != std::string::npos; at = drawing.find("@FOLDER@"))
        drawing.replace(at, 8, folder);
    std::ofstream(folder + "/dam.wn2", std::ios::binary) << drawing;

    const ProgramRun run = RunWendal1(
        folder,
        "command 113\nfile " + folder + "/plan.emf\ncommand 113\nfile " + folder + "/plan.wmf\nquit\n",
        "'" + data + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string emf = ReadWholeFile(folder + "/plan.emf");
    const std::string wmf = ReadWholeFile(folder + "/plan.wmf");
    ASSERT_GT(emf.size(), 88u) << run.output;
    EXPECT_EQ(emf.substr(40, 4), " EMF");
    ASSERT_GT(wmf.size(), 22u) << run.output;
    EXPECT_EQ(wmf.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    std::filesystem::remove_all(folder);
}

// Tools/SOLVE and Tools/CONTOUR find their program where an installed suite keeps it (beside wendal1),
// where a build puts it (the build tree's folder of the program beside wendal1's own) or on PATH, and
// start it with the data file as its one argument; a stand-in program writes down what it was given.
TEST(Wendal1Program, SolveAndContourStartTheirProgramWhereverTheSuiteLaysItOut) {
    struct Companion {
        const char* command;  // the script step that chooses the menu item
        const char* name;     // the executable
    };
    const Companion companions[] = {{"command 258", "wendal2"}, {"command 251", "wendal3"}};
    struct Layout {
        const char* name;
        const char* define;  // where wendal1 lies, inside the test's folder
        const char* solver;  // where the companion lies, @ standing for its name
        const char* path;    // PATH, the test's folder standing for @
    };
    const Layout layouts[] = {
        {"installed", "bin/wendal1", "bin/@", "/usr/bin:/bin"},
        {"build tree", "programs/wendal1/wendal1", "programs/@/@", "/usr/bin:/bin"},
        {"on PATH", "here/wendal1", "tools/@", "@/tools:/usr/bin:/bin"},
    };
    for (const Companion& companion : companions)
        for (const Layout& layout : layouts) {
            SCOPED_TRACE(std::string(companion.name) + " " + layout.name);
            std::string companionPlace = layout.solver;
            for (std::size_t at = companionPlace.find('@'); at != std::string::npos;
                 at = companionPlace.find('@'))
                companionPlace.replace(at, 1, companion.name);
            const std::string folder = MakeFolder();
            ASSERT_FALSE(folder.empty());
            const std::string program = folder + "/" + layout.define;
            const std::string solver = folder + "/" + companionPlace;
            std::filesystem::create_directories(std::filesystem::path(program).parent_path());
            std::filesystem::create_directories(std::filesystem::path(solver).parent_path());
            std::filesystem::copy_file(WENDAL1_EXE, program);
            std::ofstream(solver) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << folder
                                  << "/started.part'\nmv '" << folder << "/started.part' '" << folder
                                  << "/started'\n";
            std::filesystem::permissions(solver, std::filesystem::perms::owner_all);
            const std::string data = folder + "/my dam.wnd";
            std::filesystem::copy_file(VH_FIXTURES "/../../examples/seepage/dam.wnd", data);
            std::string path = layout.path;
            if (path[0] == '@') path.replace(0, 1, folder);

            const ProgramRun run = RunWendal1(folder, std::string(companion.command) + "\nquit\n",
                                              "'" + data + "'", program, "PATH='" + path + "'");
            EXPECT_EQ(run.status, 0) << run.output;
            for (int i = 0; i < 100 && !std::filesystem::exists(folder + "/started"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            EXPECT_EQ(ReadWholeFile(folder + "/started"), "1\n" + data + "\n") << run.output;

            // Without it the user is told which program is missing and where it was looked for.
            std::filesystem::remove(solver);
            const ProgramRun missing = RunWendal1(folder, std::string(companion.command) + "\nquit\n",
                                                  "'" + data + "'", program, "PATH='" + path + "'");
            const std::string folderOfProgram = std::filesystem::path(program).parent_path().string();
            EXPECT_NE(missing.output.find(std::string("Cannot find ") + companion.name), std::string::npos)
                << missing.output;
            EXPECT_NE(missing.output.find(folderOfProgram + "/"), std::string::npos) << missing.output;
            EXPECT_NE(missing.output.find("and in the folders of PATH."), std::string::npos)
                << missing.output;
            std::filesystem::remove_all(folder);
        }
}

}  // namespace
