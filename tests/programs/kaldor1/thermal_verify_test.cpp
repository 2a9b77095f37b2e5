// The thermal Verify chain: which checks run in which analysis and view, and the lines they log.
#include "thermal/define/shell/thermal_verify.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/verifycore/verify_log.h"
#include "tests/programs/kaldor1/thermal_mesh_fixture.h"

using namespace vh::definecore;
using namespace vh::thermal;

namespace {

// True when some line contains the text anywhere in it, so a test can name a part of a line, such
// as "Element 2 has", without its ending.
bool Holds(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Runs the chain on the fixture's mesh and keeps both of its outputs: Run returns the logged
// lines, and result_ holds the return value.
class ThermalVerify : public ThermalMeshTest {
  protected:
    std::vector<std::string> Run() {
        std::vector<std::string> lines;
        // The log writes into the local vector through a reference, so both must live until the
        // chain returns; here they share one scope.
        VerifyLog log([&lines](const std::string& line) { lines.push_back(line); });
        result_ = VerifyThermalProblem(log);
        return lines;
    }
    // Starts at a value that is neither the 1 of a chain run to its end nor the 0 of a stopped
    // one.
    int result_ = -1;
};

TEST_F(ThermalVerify, EachAnalysisRunsItsChecksAndLogsWhatItFinds) {
    const std::string nullCaption = "Verifying that not all elements are NULL elements...";
    const std::string unfrozenCaption =
        "Verifying that an Unfrozen Water Content function is defined for each element material...";
    const std::string qCaption = "Verifying q boundary nodes..";
    struct Case {
        const char* name;
        std::function<void()> setUp;
        std::vector<std::string> logged;
        std::vector<std::string> notLogged;
    };
    // The cases are judged by captions as well as by findings: a caption shows that a check ran
    // even when it found nothing, and its absence shows that the check was left out. In the second
    // case both elements use material 1 and lack the function, yet only element 1 is named and one
    // error counted, and the chain still goes on to the q nodes.
    const Case cases[] = {
        {"a material without a conductivity function makes every element a NULL element",
         [] { ThermalPart(g_problem).materials.Slot(1).conductivityFunction = 0; },
         {nullCaption, "All 2 elements are NULL elements.", "Verification completed -- 1 error(s) found."},
         {unfrozenCaption}},
        {"a transient analysis names the first element whose material has no unfrozen water content function",
         [] { ThermalPart(g_problem).settings.analysisKind = kThermalTransient; },
         {unfrozenCaption, "Element 1 has a material with no Unfrozen Water Content function defined.",
          "Verification completed -- 1 error(s) found.", qCaption},
         {"Element 2 has"}},
        {"a transient analysis with both functions passes",
         [] {
             // The text that must be absent here ends in "function defined.", which the error line
             // has. The caption says "function is defined for", so it does not match by mistake.
             ThermalPart(g_problem).settings.analysisKind = kThermalTransient;
             ThermalPart(g_problem).materials.Slot(1).unfrozenWaterFunction = 1;
         },
         {unfrozenCaption, "Verification completed -- 0 error(s) found."},
         {"Unfrozen Water Content function defined."}},
        {"a steady-state analysis asks for no unfrozen water content function",
         [] {},
         {nullCaption, qCaption, "Verification completed -- 0 error(s) found."},
         {unfrozenCaption}},
        {"a plan view has no q-node step",
         [] { ThermalPart(g_problem).settings.analysisView = kThermalViewPlan; },
         {"Verification completed -- 0 error(s) found."},
         {qCaption}},
        {"elements of material 0 are passed over by the material checks",
         [] {
             ThermalPart(g_problem).settings.analysisKind = kThermalTransient;
             ThermalPart(g_problem).materials.Slot(1).unfrozenWaterFunction = 1;
             // Element 2 keeps material 1, which has both functions, so the checks still have one
             // element to pass.
             g_elements.Slot(1).material = 0;
         },
         {"Verification completed -- 0 error(s) found."},
         {"All 2 elements are NULL elements."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has called SetUp once already; calling it again drops what the case
        // before changed. The steady-state case, which sets nothing itself, relies on this to lose
        // the transient setting of the case above it.
        SetUp();
        c.setUp();
        const std::vector<std::string> lines = Run();
        // 1 means that the chain reached its end, not that the problem is free of errors: the
        // cases that log one error expect it too.
        EXPECT_EQ(result_, 1);
        std::string all;
        for (const std::string& line : lines) all += line + "\n";
        for (const std::string& text : c.logged) EXPECT_TRUE(Holds(lines, text)) << text << "\n" << all;
        for (const std::string& text : c.notLogged) EXPECT_FALSE(Holds(lines, text)) << text << "\n" << all;
    }
}

// Stop pressed before the chain ends it with its summary line and 0.
TEST_F(ThermalVerify, StopEndsTheChainWithItsSummary) {
    // Run is not used here because the stop has to be requested between making the log and
    // starting the chain.
    std::vector<std::string> lines;
    VerifyLog log([&lines](const std::string& line) { lines.push_back(line); });
    log.RequestStop();
    EXPECT_EQ(VerifyThermalProblem(log), 0);
    // back() on an empty vector is undefined, so the test must end here if nothing was logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("Verification completed --"), std::string::npos);
}

}  // namespace
