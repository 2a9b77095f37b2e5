// Data files cut off early (a full disk, a failed copy, a crash): opening one must not give a shortened
// problem that Save would then write over the user's file. Every file of the tests and the examples is
// cut at every line and inside lines; each cut is refused with the line it ends on and the problem that
// was open stays, unless all the cut lost are lines no section reads (then it is the whole problem).
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/core/data_file_input.h"
#include "platform/base/codepage.h"
#include "platform/base/text_characters.h"
#include "seepage/define/datafile/seepage_data_file.h"
#include "seepage/files/data_file_layout.h"
#include "seepage/files/data_file_rows.h"
#include "tests/seepage/define/datafile/datafile_test_support.h"
#include "testsupport/file_cuts.h"
#include "testsupport/seepage_data_fixtures.h"

using namespace vh::definecore;
using namespace vh::seepage;

namespace {

const std::string kCannotRead = "Cannot read file.  Line:\n";

using CutOffFileTest = SeepageFileTest;

TEST_F(CutOffFileTest, EveryFileCutAnywhereIsRefusedWithItsLastLineOrIsTheWholeProblem) {
    const std::vector<std::string> fixtures = vh::test::SeepageDataFileFixtures(VH_FIXTURES);
    ASSERT_GE(fixtures.size(), 10u);
    const std::string cutPath = WorkFolder() + "/cut.wnd";
    for (const std::string& fixture : fixtures) {
        SCOPED_TRACE(fixture);
        const std::string whole = ReadWholeFile(fixture);
        StartNewSeepageProblem();
        messages.clear();
        ASSERT_EQ(LoadSeepageDataFile(fixture), 1) << (messages.empty() ? "" : messages.back());
        const std::vector<std::string> wholeMessages = messages;
        const SeepageProblemCopy problem = CopyCurrentProblem();
        for (const std::size_t length : vh::test::CutLengths(whole)) {
            const std::string cut = whole.substr(0, length);
            const std::string lastLine =
                vh::TruncateToCharacters(vh::OemToUtf8(vh::test::LastLineOf(cut)), kDataFileLineChars);
            SCOPED_TRACE("cut to " + std::to_string(length) + " bytes, ending \"" + lastLine + "\"");
            std::filesystem::remove(cutPath);  // a file rewritten in place is flushed to the disk each time
            WriteWholeFile(cutPath, cut);
            messages.clear();
            if (LoadSeepageDataFile(cutPath) == 1) {
                EXPECT_EQ(messages, wholeMessages);
            } else {
                EXPECT_EQ(messages, std::vector<std::string>{kCannotRead + lastLine});
            }
            ExpectSameProblem(problem, CopyCurrentProblem());
            if (HasFailure()) return;
        }
    }
}

}  // namespace
