// Stress data files cut off early (a full disk, a failed copy, a crash): opening one must not give a
// shortened problem that Save would then write over the user's file. Every fixture is cut at every line
// and inside lines; each cut is refused with the line it ends on and the problem that was open stays. Files
// before version 4 were written without material colours: one cut just before them is whole.
#include <gtest/gtest.h>

#include "platform/base/codepage.h"
#include "platform/base/text_characters.h"
#include "stress/define/datafile/stress_data_file.h"
#include "stress/files/stress_data_layout.h"
#include "tests/stress/define/stress_file_test_support.h"
#include "testsupport/file_cuts.h"

using namespace vh::definecore;
using namespace vh::stress;

namespace {

using StressCutOffFileTest = StressFileTest;

TEST_F(StressCutOffFileTest, EveryFileCutAnywhereIsRefusedWithItsLastLine) {
    for (const char* fixture :
         {"define/every_section.stv", "define/consolidation_v390.stv", "define/insitu_v200.stv"}) {
        SCOPED_TRACE(fixture);
        const std::string whole = ReadWholeFile(StressFixturePath(fixture));
        problem = NewStressProblemInMetres();
        const ProblemState fresh = problem;
        const std::string before = SavedBytes(problem, WorkFolder());
        for (const std::size_t length : vh::test::CutLengths(whole)) {
            const std::string cut = whole.substr(0, length);
            const std::string lastLine =
                vh::TruncateToCharacters(vh::OemToUtf8(vh::test::LastLineOf(cut)), kStressDataFileLineChars);
            SCOPED_TRACE("cut to " + std::to_string(length) + " bytes, ending \"" + lastLine + "\"");
            messages.clear();
            const bool wholeWithoutColours =
                whole.compare(length, 10, " MATLCOLOR") == 0 && whole.find("STROVA 4.") == std::string::npos;
            if (wholeWithoutColours) {
                EXPECT_EQ(LoadStressDataFile(WorkFile("cut.stv", cut), problem), 1);
                problem = fresh;
                continue;
            }
            EXPECT_EQ(LoadStressDataFile(WorkFile("cut.stv", cut), problem), 0);
            EXPECT_EQ(messages, std::vector<std::string>{kCannotRead + lastLine});
            EXPECT_EQ(SavedBytes(problem, WorkFolder()), before);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
