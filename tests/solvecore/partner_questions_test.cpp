#include "solvecore/partner_questions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using namespace vh::solvecore;

const std::string kYes = std::to_string(kPartnerAnswerYes);
const std::string kNo = std::to_string(kPartnerAnswerNo);
const std::string kMeshDiffers = std::to_string(kPartnerAnswerMeshDiffers);

// A consolidation run from step 3, which needs the partner's files of step 2; a density-dependent run,
// which goes on without them; and the question of Set Start Time, which orders no start.
constexpr PartnerRunOrder kRun{kCouplingConsolidation, 3, true, true};
constexpr PartnerRunOrder kRunWithoutFiles{kCouplingDensity, 3, false, true};
constexpr PartnerRunOrder kAskOnly{kCouplingDensity, 3, true, false};

// The questions before a run asked of the fake partner program, started as a master starts the seepage
// solver: it plays the case's script (its answers, then how it goes on) as its data file.
TEST(PartnerQuestions, TheStartStopsAtTheFirstAnswerThatIsNotYesAndALostPartnerIsToldApart) {
    setenv("VH_FAKE_PEER_VERSION", kSeepagePartnerVersion, 1);
    char pattern[] = "/tmp/vh_partner_questions_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        const char* then;  // the script after the answers
        PartnerRunOrder order;
        PartnerStart start;
    } cases[] = {
        {"started", {kYes, kYes, kYes, kYes}, "until-end", kRun, PartnerStart::Started},
        {"no data file loaded", {kNo}, "until-end", kRun, PartnerStart::NotLoaded},
        {"a problem of another coupling", {kYes, kNo}, "until-end", kRun, PartnerStart::OtherCoupling},
        {"no files of the step before", {kYes, kYes, kNo}, "until-end", kRun, PartnerStart::NoStartFiles},
        {"no files, not needed",
         {kYes, kYes, kNo, kYes},
         "until-end",
         kRunWithoutFiles,
         PartnerStart::Started},
        {"start refused", {kYes, kYes, kYes, kNo}, "until-end", kRun, PartnerStart::Refused},
        {"another mesh", {kYes, kYes, kYes, kMeshDiffers}, "until-end", kRun, PartnerStart::MeshDiffers},
        {"dies at the first question", {}, "die", kRun, PartnerStart::Lost},
        {"dies at the type question", {kYes}, "die", kRun, PartnerStart::Lost},
        {"dies holding the lock at the type question", {kYes}, "die-holding-lock", kRun, PartnerStart::Lost},
        {"dies at the start step", {kYes, kYes}, "die", kRun, PartnerStart::Lost},
        {"dies at the start", {kYes, kYes, kYes}, "die", kRunWithoutFiles, PartnerStart::Lost},
        {"gives up the exchange", {kYes}, "close", kRun, PartnerStart::Lost},
        {"asked only, files found", {kYes, kYes, kYes}, "until-end", kAskOnly, PartnerStart::Ready},
        {"asked only, no files", {kYes, kYes, kNo}, "until-end", kAskOnly, PartnerStart::NoStartFiles},
        {"asked only, dies at the start step", {kYes, kYes}, "die", kAskOnly, PartnerStart::Lost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = folder + "/script.txt";
        {
            std::ofstream out(script);
            out << "loaded\n";
            for (const std::string& answer : c.answers) out << "answer " << answer << "\n";
            out << c.then << "\n";
        }
        vh::CoupledRunRequest request = SeepagePartnerRequest(script, {});
        vh::CoupledMaster master;
        std::string detail;
        ASSERT_EQ(master.StartAt(VH_FAKE_PEER, request, &detail), vh::CoupledStart::Started) << detail;
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(StartPartnerRun(*master.Block(), *master.Gate(), c.order), c.start);
        // A partner that died is noticed while waiting, not at the end of the minute.
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 10s);
        master.EndRun(1s);
        EXPECT_FALSE(master.Partner().Alive());
    }
    std::filesystem::remove_all(folder);
    unsetenv("VH_FAKE_PEER_VERSION");
}

}  // namespace
