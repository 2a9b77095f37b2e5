// Mirren CONTOUR's watch for a new run of the problem it shows: a particle-tracking run writes no
// convergence file, so its particle files tell it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/shell/new_results_check.h"
#include "framework/core/data_file_path.h"
#include "tests/programs/mirren3/mirren3_session.h"

using namespace vh::contourcore;

namespace {

class Mirren3NewResults : public Mirren3Session {
  protected:
    // The file as a run leaves it, with its modification time.
    void WrittenAt(const std::string& name, long seconds) {
        const std::string path = folder_ + "/" + name;
        std::ofstream(path, std::ios::app) << "1\n";
        const timespec times[2] = {{seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
};

// Steps 1 and 3 saved: a run from the start writes the initial particle file, one from a later step only
// the saved steps' files; the unsaved step's file is none of a run's.
TEST_F(Mirren3NewResults, AParticleRunIsNoticedByItsParticleFilesThoughItWritesNoConvergenceFile) {
    Start("");
    const std::string data = folder_ + "/plume.mrn";
    std::ofstream(data).close();
    vh::framework::SetDataFilePath(data);
    FieldOf(g_resultProblem).timeSteps = {{10, 10, 1}, {10, 20, 0}, {10, 30, 1}};
    WrittenAt("plume.pin", 1000);
    WrittenAt("plume.p01", 1000);
    UpdateConvergenceFileTime();

    WrittenAt("plume.p02", 2000);
    EXPECT_EQ(UpdateConvergenceFileTime(), 0);
    WrittenAt("plume.p03", 3000);
    EXPECT_EQ(UpdateConvergenceFileTime(), 1);
    EXPECT_EQ(UpdateConvergenceFileTime(), 0);
    WrittenAt("plume.pin", 4000);
    EXPECT_EQ(UpdateConvergenceFileTime(), 1);
    // An advection-dispersion run of the same problem, by its convergence file as ever.
    WrittenAt("plume.cnc", 5000);
    EXPECT_EQ(UpdateConvergenceFileTime(), 1);
}

}  // namespace
