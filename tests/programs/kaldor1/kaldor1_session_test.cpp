// Kaldor DEFINE driven by scripts as a user drives it: the mouse tools, the KeyIn dialogs, Verify/Sort on
// its thread and Save, and what the shared open and save chain does for the thermal files.
#include "tests/programs/kaldor1/kaldor1_session.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "definecore/meshtables/mesh_tables.h"
#include "definecore/problem/material_colours.h"
#include "framework/page/engineering_units.h"
#include "framework/page/page_state.h"
#include "testsupport/data_file_text.h"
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

// A material keyed in with its conductivity function and its three values goes to the slot of its
// number when OK stores the table; the material the file had stays as it was.
TEST_F(Kaldor1Script, KeyedInMaterialIsStoredInTheSlotOfItsNumber) {
    RunAll(
        "command 155\n"
        "set 273 3\n"
        "select 410 1\n"
        "set 412 1.5e6\n"
        "set 413 2.25e6\n"
        "set 414 0.4\n"
        "click 241\n"
        "click 1\n",
        CopyFixture("slab.kld"));
    const std::string log = log_.str();
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
    const ThermalTables& thermal = ThermalPart(vh::definecore::g_problem);
    ASSERT_EQ(thermal.materials.Count(), 3) << log;
    EXPECT_FALSE(thermal.materials.InUse(2));
    const ThermalMaterial& m = thermal.materials.Slot(3);
    EXPECT_EQ(m.conductivityFunction, 1);
    EXPECT_EQ(m.unfrozenWaterFunction, 0);
    EXPECT_FLOAT_EQ(m.frozenHeatCapacity, 1.5e6f);
    EXPECT_FLOAT_EQ(m.unfrozenHeatCapacity, 2.25e6f);
    EXPECT_FLOAT_EQ(m.waterContent, 0.4f);
    EXPECT_EQ(m.colour, DefaultMaterialColour(3));
    EXPECT_FLOAT_EQ(thermal.materials.Slot(1).frozenHeatCapacity, 2.0e6f);
    EXPECT_EQ(g_modified, 1);
}

// Feet in the Scale dialog bring the latent heat and freezing point of water in feet and Fahrenheit.
TEST_F(Kaldor1Script, ScaleUnitsBringThePhaseChangeOfWaterInThoseUnits) {
    const std::string file = CopyFixture("slab.kld");
    RunAll("command 133\nclick 261\nclick 1\ncommand 104\n", file);
    EXPECT_EQ(log_.str().find("error:"), std::string::npos) << log_.str();
    EXPECT_EQ(LinesButTheDate(ReadFile(file))[8], "     1     1 +8.9750e+003     1 +3.2000e+001     0");
}

// A data file opened without its drawing file is drawn in the units its phase change of water tells, not
// in the units the program was set to for the problem before.
TEST_F(Kaldor1Script, AFileWithoutItsDrawingIsDrawnInItsOwnUnits) {
    struct Case {
        const char* name;
        const char* unitsButton;  // set in the Scale dialog before the file is opened
        const char* analysis;     // the file's ANALYSIS row
        int units;
    };
    const Case cases[] = {
        {"metres while feet are set", "261", "     1     1 +3.3400e+005     1 +0.0000e+000     0",
         kUnitsMetres},
        {"feet while metres are set", "262", "     1     1 +8.9750e+003     1 +3.2000e+001     0",
         kUnitsFeet},
    };
    const std::string metres = ReadFile(std::string(VH_FIXTURES) + "/thermal/slab.kld");
    const std::string metresRow = cases[0].analysis;
    RunAll("", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = metres;
        text.replace(text.find(metresRow), metresRow.size(), c.analysis);
        const std::string file = folder_ + "/" + c.unitsButton + ".kld";
        std::ofstream(file, std::ios::binary) << text;
        Continue(std::string("command 133\nclick ") + c.unitsButton +
                 "\nclick 1\ncommand 102\nanswer no\nfile " + file + "\n");
        while (Step()) {
        }
        EXPECT_EQ(log_.str().find("error:"), std::string::npos) << log_.str();
        EXPECT_EQ(vh::framework::g_engineeringUnits, c.units);
    }
}

// Switching to a plan view with q nodes asks first: Cancel keeps the view and the dialog open, OK takes every
// q boundary away.
TEST_F(Kaldor1Script, SwitchingToAPlanViewTakesQAwayOnlyAfterOk) {
    const std::string file = CopyFixture("slab.kld");
    // The dialog is still there to be cancelled after the question.
    RunAll("command 152\nclick 365\nanswer cancel\nclick 1\nclick 2\n", file);
    EXPECT_NE(log_.str().find("Switching to or from Plan View"), std::string::npos) << log_.str();
    EXPECT_EQ(log_.str().find("error:"), std::string::npos) << log_.str();
    EXPECT_EQ(ThermalPart(vh::definecore::g_problem).settings.analysisView, kThermalViewTwoDimensional);
    Continue("command 152\nclick 365\nanswer ok\nclick 1\n");
    while (Step()) {
    }
    EXPECT_EQ(ThermalPart(vh::definecore::g_problem).settings.analysisView, kThermalViewPlan);
    for (const NodeRecord& n : g_nodes.Slots())
        EXPECT_NE(ScalarFields(n).boundaryType, kThermalUnitFluxBoundary) << n.number;
    for (const EdgeRecord& e : g_edges) EXPECT_EQ(ScalarFields(e).hasBoundary, 0);
}

// A save that fails, refused by the data file's writer before a line is out or cut off by a full disk in
// the middle of its files, leaves the data file and the drawing file saved before whole, no temporary file
// beside them, and the problem still marked changed.
TEST_F(Kaldor1Script, AFailedSaveLeavesTheOldFilesWhole) {
    struct Case {
        const char* name;
        const char* message;
        bool fullDisk;  // else a function number the data file cannot hold
    };
    const Case cases[] = {
        {"refused by the writer", "Node 1 uses function 150.", false},
        {"disk full midway", "Cannot write to disk.", true},
    };
    const std::string file = CopyFixture("slab.kld");
    const std::string drawing = folder_ + "/slab.kl2";
    RunAll("command 104\n", file);
    ASSERT_TRUE(std::filesystem::exists(drawing)) << log_.str();
    const std::string oldData = ReadFile(file), oldDrawing = ReadFile(drawing);
    const auto filesBefore = std::distance(std::filesystem::directory_iterator(folder_), {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScalarFields(g_nodes.Slot(1)).boundaryFunction = c.fullDisk ? 0 : 150;
        g_modified = 1;
        log_.str("");
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit previousLimit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previousLimit), 0);
        rlimit small = previousLimit;
        small.rlim_cur = 400;  // less than either file
        if (c.fullDisk) {
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        Continue("command 104\n");
        while (Step()) {
        }
        setrlimit(RLIMIT_FSIZE, &previousLimit);
        std::signal(SIGXFSZ, previousHandler);
        EXPECT_NE(log_.str().find(c.message), std::string::npos) << log_.str();
        EXPECT_EQ(ReadFile(file), oldData);
        EXPECT_EQ(ReadFile(drawing), oldDrawing);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), filesBefore);
        EXPECT_EQ(g_modified, 1);
    }
}

}  // namespace
