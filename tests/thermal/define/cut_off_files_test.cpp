// Data files cut off early (a full disk, a failed copy, a crash): opening one must not give a shortened
// problem that Save would then write over the user's file. Every thermal fixture is cut at every line and
// inside lines; each cut is refused with the line it ends on and the problem that was open stays, unless
// all the cut lost are lines no section reads (then it is the whole problem).
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/core/data_file_input.h"
#include "framework/core/record_slots.h"
#include "platform/base/codepage.h"
#include "platform/base/text_characters.h"
#include "tests/thermal/define/thermal_file_test_support.h"
#include "testsupport/file_cuts.h"
#include "thermal/define/datafile/thermal_data_file.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

using ThermalCutOffFileTest = ThermalFileTest;

TEST_F(ThermalCutOffFileTest, EveryFileCutAnywhereIsRefusedWithItsLastLineOrIsTheWholeProblem) {
    const std::vector<std::string> fixtures = {
        FixturePath("define/every_section.kld"), FixturePath("define/slab_v300.kld"),
        FixturePath("define/column_v200.kld"), FixturePath("slab.kld")};
    for (const std::string& fixture : fixtures) {
        SCOPED_TRACE(fixture);
        const std::string whole = ReadWholeFile(fixture);
        problem = NewThermalProblem();
        messages.clear();
        ASSERT_EQ(LoadThermalDataFile(fixture, problem), 1) << ::testing::PrintToString(messages);
        const std::vector<std::string> wholeMessages = messages;
        const std::string wholeProblem = SavedBytes(problem, WorkFolder());
        for (const std::size_t length : vh::test::CutLengths(whole)) {
            const std::string cut = whole.substr(0, length);
            const std::string lastLine = vh::TruncateToCharacters(vh::OemToUtf8(vh::test::LastLineOf(cut)),
                                                                  vh::framework::kDataFileLineChars);
            SCOPED_TRACE("cut to " + std::to_string(length) + " bytes, ending \"" + lastLine + "\"");
            const std::string path = WorkFile("cut.kld", cut);
            messages.clear();
            if (LoadThermalDataFile(path, problem) == 1) {
                EXPECT_EQ(messages, wholeMessages);
            } else {
                EXPECT_EQ(messages, std::vector<std::string>{kCannotRead + lastLine});
            }
            EXPECT_EQ(SavedBytes(problem, WorkFolder()), wholeProblem);
            if (HasFailure()) return;
        }
    }
}

}  // namespace
