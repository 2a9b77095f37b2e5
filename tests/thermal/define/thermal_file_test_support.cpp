/*
 * Lets tests load and save thermal problems without windows and look at the result as bytes, lines
 * and messages. SetUp installs a small string table and a message box handler that records each
 * text and caption, and TearDown puts the old handler back and removes the test's folder. Free
 * helpers split a file into lines, join them again and save a problem through the real writer, so
 * that tests can change single lines and compare whole files.
 */
#include "tests/thermal/define/thermal_file_test_support.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/core/text_file.h"
#include "platform/base/file_save.h"
#include "platform/base/string_table.h"
#include "testsupport/test_folder.h"
#include "thermal/define/datafile/thermal_data_writer.h"

using namespace vh::definecore;

const std::string kCannotRead = "Cannot read file.  Line:\n";
const std::string kEarlierFunctions =
    "This data file was created by an earlier\nversion of Kaldor.  Check all functions\nto ensure that they "
    "are "
    "defined correctly.";
const std::string kEarlierNumbering =
    "This problem was created by an earlier version of Kaldor.\nThe element numbering may change if you "
    "choose "
    "the Verify/Sort command.";

namespace {

// The entries keep bare pointers into the strings above. Those strings have to stay above this
// table in the same file, because objects of one file are initialized in the order they are
// written.
const vh::StringEntry kEntries[] = {
    {1031, "Kaldor DEFINE"},
    {1036, "Cannot open file."},
    {1085, "Cannot access memory handle."},
    {1680, kEarlierFunctions.c_str()},
    {1865, "Cannot write to disk."},
    {1866, kCannotRead.c_str()},
    {1867, "Node %d uses function %d.\nFunction numbers above 99 cannot be saved in the data file."},
    {1868, "Numbers too large for the data file.  Line:\n"},
    {1869, "Not enough memory available."},
    {61207, kEarlierNumbering.c_str()},
};
const vh::StringTable kTable = {"kaldor1", kEntries, sizeof kEntries / sizeof kEntries[0]};

}  // namespace

ProblemState NewThermalProblem(int engineeringUnits) {
    ProblemState p;
    p.tables.product.reset(vh::thermal::NewThermalTables(engineeringUnits));
    return p;
}

vh::thermal::ThermalTables& Thermal(ProblemState& p) {
    return vh::thermal::ThermalPart(p);
}

void ThermalFileTest::SetUp() {
    vh::SetActiveStringTable(&kTable);
    // The handler captures this fixture, so it must not outlive it; TearDown puts the previous one
    // back.
    previous_ = vh::SetMessageBoxHandler(
        [this](vh::Window*, const std::string& text, const std::string& caption, unsigned style) {
            messages.push_back(text);
            captions.push_back(caption);
            // Gives the default answer for the box's style, so no test waits for a user.
            return vh::DefaultMessageBoxAnswer(style);
        });
    problem = NewThermalProblem();
}

void ThermalFileTest::TearDown() {
    vh::SetMessageBoxHandler(previous_);
    vh::SetActiveStringTable(nullptr);
    // The name is empty when the test never asked for a folder, and nothing is removed then.
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
}

std::string ThermalFileTest::WorkFolder() {
    // Made at the first call and kept, so all files of one test lie together.
    if (folder_.empty()) folder_ = vh::test::MakeTestFolder("kldfile_");
    return folder_;
}

std::string ThermalFileTest::WorkFile(const std::string& name, const std::string& bytes) {
    const std::string path = WorkFolder() + "/" + name;
    // A file of that name from an earlier call is removed, so each call starts with a new file
    // instead of writing into the old one.
    std::filesystem::remove(path);
    WriteWholeFile(path, bytes);
    return path;
}

std::string FixturePath(const std::string& name) {
    return std::string(VH_FIXTURES) + "/thermal/" + name;
}

std::string ReadWholeFile(const std::string& path) {
    // Binary, so that CR LF comes through untouched; the tests compare line ends too.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Reuses the name saved.kld, so a second save in the same folder replaces the first. The checks
// are EXPECTs because gtest's ASSERTs cannot stand in a function that returns a value.
std::string SavedBytes(const ProblemState& p, const std::string& folder) {
    const std::string path = folder + "/saved.kld";
    const int fd = vh::OpenForWriting(path);
    EXPECT_GE(fd, 0);
    {
        // The inner block ends the writer's life before the descriptor it uses is closed, and the
        // file is read back after that.
        vh::framework::FileWriter writer(fd);
        EXPECT_EQ(vh::thermal::WriteThermalDataFile(writer, p), 1);
        EXPECT_EQ(vh::framework::ReleaseFileWriter(writer), 1);
    }
    vh::CloseFile(fd);
    return ReadWholeFile(path);
}

std::vector<std::string> LinesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);) {
        // getline removes the LF and leaves the CR. Lines that end in LF alone give the same
        // result.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Undoes LinesOf for a file whose lines all end in CR LF, the last one included.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
}
