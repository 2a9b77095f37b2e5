// Mirren CONTOUR run as a batch user runs it, over transport results written after the solver's layouts:
// the concentration display and the particle display each printed to a PDF file with exit code 0, each
// saving its own drawing file, and a problem that cannot be opened ending the program with another code
// and no file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testsupport/test_folder.h"
#include "testsupport/whole_file.h"

namespace fs = std::filesystem;

namespace {

class Mirren3 : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = vh::test::MakeTestFolder("mirren3_");
        for (const auto& entry : fs::directory_iterator(VH_TRANSPORT_FIXTURES))
            fs::copy_file(entry.path(), folder_ + "/" + entry.path().filename().string());
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The program on `file` playing `script`; its exit code.
    int Run(const std::string& file, const std::string& script) {
        std::ofstream(folder_ + "/run.script") << script;
        const std::string command = "cd '" + folder_ + "' && XDG_CONFIG_HOME='" + folder_ +
                                    "' VARNHOLT_UI=headless VARNHOLT_SCRIPT=run.script '" VH_MIRREN3 "' " +
                                    file + " >mirren3.log 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() const { return vh::test::ReadWholeFile(folder_ + "/mirren3.log"); }

    std::string folder_;
};

const char* const kPrintAndSave =
    "command 151\nclick OK\ncommand 200\nselect 1139 1\nclick OK\nfile out.pdf\ncommand 104\nquit\n";

TEST_F(Mirren3, TheConcentrationDisplayOfItsOneStepIsPrintedAndKeepsItsOwnDrawingFile) {
    // The one step on disk is taken without the dialog waiting for the user.
    for (const char* gone : {"plume.cin", "plume.c01", "plume.c02"}) fs::remove(folder_ + "/" + gone);
    ASSERT_EQ(Run("plume.mrn", kPrintAndSave), 0) << Log();
    EXPECT_EQ(vh::test::ReadWholeFile(folder_ + "/out.pdf").substr(0, 5), "%PDF-") << Log();
    EXPECT_TRUE(fs::exists(folder_ + "/plume.mr3")) << Log();
    EXPECT_FALSE(fs::exists(folder_ + "/plume.mr4"));
    // Nothing is told but that the problem has no drawing of its DEFINE program.
    EXPECT_EQ(Log().find("Cannot read file"), std::string::npos) << Log();
    EXPECT_EQ(Log().find("concentration file"), std::string::npos) << Log();
}

TEST_F(Mirren3, ThePathsOfAParticleRunArePrintedAndItsDrawingFileIsTheParticleDisplays) {
    // Step 3 is chosen alone: the paths grow over the initial state and steps 1 to 3.
    const std::string chooseStep3 = "select 606 0\nselect 606 3\nclick \"Add ->\"\nclick OK\n";
    ASSERT_EQ(Run("tracks.mrn", chooseStep3 + kPrintAndSave), 0) << Log();
    EXPECT_EQ(vh::test::ReadWholeFile(folder_ + "/out.pdf").substr(0, 5), "%PDF-") << Log();
    EXPECT_TRUE(fs::exists(folder_ + "/tracks.mr4")) << Log();
    EXPECT_FALSE(fs::exists(folder_ + "/tracks.mr3"));
}

TEST_F(Mirren3, TheBandBetweenTwoPickedPathsIsShadedAndKeptInTheParticleDisplaysDrawingFile) {
    // Draw / Particle Shading, a click on the last point of particle 1's path and one on particle 2's.
    const std::string script =
        "select 606 0\nselect 606 3\nclick \"Add ->\"\nclick OK\ncommand 156\n"
        "mouse press 8.5 1.4004\nmouse release 8.5 1.4004\nmouse press 8.5 2.695\nmouse release 8.5 2.695\n"
        "command 104\nquit\n";
    ASSERT_EQ(Run("tracks.mrn", script), 0) << Log();
    const std::string drawing = vh::test::ReadWholeFile(folder_ + "/tracks.mr4");
    EXPECT_NE(drawing.find("PARTICLESHADING     1"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("\r\n    1     2\r\n"), std::string::npos) << drawing;
}

TEST_F(Mirren3, AProblemThatCannotBeOpenedEndsTheRunWithAnotherCodeAndNoFile) {
    EXPECT_NE(Run("missing.mrn", kPrintAndSave), 0) << Log();
    EXPECT_FALSE(fs::exists(folder_ + "/out.pdf"));
}

}  // namespace
