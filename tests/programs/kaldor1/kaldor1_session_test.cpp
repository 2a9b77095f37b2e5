// Kaldor DEFINE driven by scripts as a user drives it: the mouse tools, the KeyIn dialogs, Verify/Sort on
// its thread and Save, and what the shared open and save chain does for the thermal files.
#include "tests/programs/kaldor1/kaldor1_session.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/programs/kaldor1/data_file_text.h"
#include "thermal/define/problem/thermal_node_fields.h"
#include "thermal/define/shell/thermal_define_traits.h"

namespace {

class Kaldor1Script : public Kaldor1Session {
  protected:
    std::string CopyFixture(const std::string& name) {
        const std::string file = folder_ + "/" + name;
        std::filesystem::copy_file(std::string(VH_FIXTURES) + "/thermal/" + name, file);
        return file;
    }
    void RunAll(const std::string& script, const std::string& dataFile) {
        Start(script, dataFile);
        while (Step()) {
        }
    }
};

// A temperature on one side node and an initial temperature on every node, both with the mouse; the
// convergence settings keyed in (half a Gauss region refused); Verify/Sort; Save. The file holds exactly
// that, sorted, beside what the problem held.
TEST_F(Kaldor1Script, ConditionsByMouseConvergenceVerifySortAndSave) {
    const std::string file = CopyFixture("slab.kld");
    RunAll(
        "command 175\n"
        "select 302 1\n"
        "set 300 20\n"
        "mouse press 0 1\n"
        "mouse release 0 1\n"
        "click 2\n"
        "command 40003\n"
        "set 300 -3\n"
        "mouse press -0.5 -0.5\n"
        "mouse move 2.5 1.5\n"
        "mouse release 2.5 1.5\n"
        "click 2\n"
        "command 153\n"
        "set 370 40\n"
        "set 372 0.5\n"
        "click 1\n"
        "answer ok\n"
        "set 372 2.7\n"
        "click 1\n"
        "command 221\n"
        "click 580\n"
        "wait run-end\n"
        "click 1\n"
        "command 104\n",
        file);
    const std::string log = log_.str();
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    EXPECT_NE(log.find("Data value must be a valid floating point number > 0."), std::string::npos) << log;
    EXPECT_EQ(LinesButTheDate(ReadFile(file)),
              LinesButTheDate(ReadFile(std::string(VH_FIXTURES) + "/thermal/define/slab-conditions.kld")))
        << ReadFile(file);
}

}  // namespace
