// What a run needs without windows: the two command-line policies, result-file names and the test of a
// picked one, the progress board and the run thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "solvecore/command_line.h"
#include "solvecore/progress_board.h"
#include "solvecore/result_file_names.h"
#include "solvecore/run_thread.h"
#include "testsupport/failing_allocation.h"

namespace {

using namespace vh::solvecore;

// PathAndMaster reads the path and the master's id from separate arguments, while WholeTail joins
// the arguments with a blank before the quotes go: "/d/my and slope.brv" give /d/my slope.brv. The
// WholeTail path of 300 characters comes back cut to its first 259 and still counts as a path.
TEST(SolverCommandLine, EachPolicyTakesThePathItsSolversWereStartedWith) {
    struct Case {
        const char* name;
        CommandLinePolicy policy;
        std::vector<std::string> arguments;
        bool hasPath;
        std::string path;
        // Stays 0 when no master is given. The case with 4294967303, which is 2^32 + 7, would come
        // out as 7 if the id passed through 32 bits.
        vh::SessionId master;
    } cases[] = {
        {"nothing", CommandLinePolicy::PathAndMaster, {}, false, "", 0},
        {"quoted path", CommandLinePolicy::PathAndMaster, {"\"/d/my dam.wnd\""}, true, "/d/my dam.wnd", 0},
        {"path and master",
         CommandLinePolicy::PathAndMaster,
         {"/d/dam.wnd", "4294967303"},
         true,
         "/d/dam.wnd",
         4294967303u},
        {"tail split at a blank",
         CommandLinePolicy::WholeTail,
         {"\"/d/my", "slope.brv\""},
         true,
         "/d/my slope.brv",
         0},
        {"tail without quotes", CommandLinePolicy::WholeTail, {"/d/slope.brv"}, true, "/d/slope.brv", 0},
        {"too long", CommandLinePolicy::WholeTail, {std::string(300, 'p')}, true, std::string(259, 'p'), 0},
    };
    // The cases are not const because argv needs writable char pointers into their strings, which
    // stay alive through the parse.
    for (Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("solver")};
        for (std::string& a : c.arguments) argv.push_back(a.data());
        // As in main, argv ends with a null pointer that argc does not count, hence the - 1 below.
        argv.push_back(nullptr);
        const SolverCommandLine line =
            ParseSolverCommandLine(c.policy, static_cast<int>(argv.size()) - 1, argv.data());
        EXPECT_EQ(line.hasPath, c.hasPath) << c.name;
        EXPECT_EQ(line.path, c.path) << c.name;
        EXPECT_EQ(line.master, c.master) << c.name;
    }
}

TEST(ResultFileNames, StepsHaveTwoDigitsAtLeastAndPickedNamesAreChecked) {
    EXPECT_EQ(ResultFileName("/d/dam", 'h', 0), "/d/dam.h00");
    EXPECT_EQ(ResultFileName("/d/dam", 'v', 9), "/d/dam.v09");
    // Two digits are a minimum, not a width: step 100 keeps its three digits.
    EXPECT_EQ(ResultFileName("/d/dam", 'h', 100), "/d/dam.h100");
    EXPECT_EQ(InitialFileName("/d/dam", 'm'), "/d/dam.min");

    // A step extension is a letter followed by digits or by "in", in either case. A dot in a
    // folder name, as in /d/v1.2/dam, does not count as an extension.
    struct Case {
        const char* name;
        ResultFileNameCheck check;
    } cases[] = {
        {"/d/dam.h05", ResultFileNameCheck::Accepted},     {"/d/dam.hin", ResultFileNameCheck::Accepted},
        {"/d/DAM.HIN", ResultFileNameCheck::Accepted},     {"/d/dam.u123", ResultFileNameCheck::Accepted},
        {"/d/dam.hab", ResultFileNameCheck::NotAStepFile}, {"/d/dam.h0x", ResultFileNameCheck::NotAStepFile},
        {"/d/dam", ResultFileNameCheck::NoExtension},      {"/d/v1.2/dam", ResultFileNameCheck::NoExtension},
    };
    for (const Case& c : cases) EXPECT_EQ(IsResultFileName(c.name), c.check) << c.name;
}

TEST(ProgressBoard, ThePanelSeesOnlyNewValuesAndTheNewestOfThem) {
    ProgressBoard board;
    // Starting from the current generation makes the untouched board count as already seen.
    std::uint64_t seen = board.Generation();
    ProgressBoard::Snapshot snapshot;
    EXPECT_FALSE(board.ReadIfNew(seen, snapshot));

    board.SetCounter(0, 41);
    board.SetCounter(0, 42);
    board.SetCounter(1, 500);
    board.SetMethodValue(3, 1.25f);
    // Each of these two indexes is one past the last slot.
    board.SetCounter(ProgressBoard::kCounters, 7);          // ignored
    board.SetMethodValue(ProgressBoard::kMethodValues, 9);  // ignored
    ASSERT_TRUE(board.ReadIfNew(seen, snapshot));
    EXPECT_EQ(snapshot.counters[0], 42);
    EXPECT_EQ(snapshot.counters[1], 500);
    EXPECT_FLOAT_EQ(snapshot.methodValues[3], 1.25f);
    EXPECT_TRUE(snapshot.methodSet[3]);
    EXPECT_FALSE(snapshot.methodSet[0]);
    // The successful read moved seen forward, so the same values are not reported twice.
    EXPECT_FALSE(board.ReadIfNew(seen, snapshot));

    // Clearing is itself a change the reader must be told of, or the panel would go on showing the
    // old numbers.
    board.Clear();
    ASSERT_TRUE(board.ReadIfNew(seen, snapshot));
    EXPECT_EQ(snapshot.counters[0], 0);
    EXPECT_FALSE(snapshot.methodSet[3]);
}

// A writer and a reader at once, without a lock (the ThreadSanitizer run checks the board needs none): the
// reader sees the counter grow and ends with the last value.
TEST(ProgressBoard, AReaderDuringWritesSeesTheCounterGrowToItsLastValue) {
    ProgressBoard board;
    constexpr int kWrites = 100000;
    std::atomic<bool> done{false};
    std::thread writer([&] {
        for (int i = 1; i <= kWrites; ++i) {
            board.SetCounter(0, i);
            board.SetMethodValue(i % ProgressBoard::kMethodValues, static_cast<float>(i));
        }
        // Set after the last write, so the reader keeps looking for as long as values may still
        // come.
        done.store(true);
    });
    std::uint64_t seen = 0;
    ProgressBoard::Snapshot snapshot;
    int last = 0;
    while (!done.load()) {
        if (board.ReadIfNew(seen, snapshot)) {
            // Equal is allowed, since a read can be new because of a method value alone.
            EXPECT_GE(snapshot.counters[0], last);
            last = snapshot.counters[0];
        }
    }
    writer.join();
    // Picks up writes made after the loop's last look. The result is not checked: if the loop
    // already saw the last value, nothing is new and the snapshot still holds it.
    board.ReadIfNew(seen, snapshot);
    EXPECT_EQ(snapshot.counters[0], kWrites);
}

TEST(RunThread, StartsOneThreadAtATimeAndSaysWhenNoneCanStart) {
    RunThread thread;
    std::atomic<bool> release{false};
    ASSERT_TRUE(thread.Start([&] {
        while (!release.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }));
    EXPECT_TRUE(thread.IsAlive());
    EXPECT_TRUE(thread.IsWorking());
    EXPECT_FALSE(thread.Start([] {}));  // the run has not ended
    // Must come before Join, which would otherwise wait forever for the polling body.
    release.store(true);
    thread.Join();
    EXPECT_FALSE(thread.IsAlive());
    EXPECT_FALSE(thread.IsWorking());

    // Built before allocations start to fail, so that the failure falls inside Start and not on
    // making its argument. The first run is joined by now, so a false from Start cannot mean that
    // a run is still going on.
    std::function<void()> body = [] {};
    FailAllocationAfter(0);
    EXPECT_FALSE(thread.Start(std::move(body)));
    // A failed start must leave no trace, or the object would look busy with no thread behind it.
    EXPECT_FALSE(thread.IsAlive());
    EXPECT_FALSE(thread.IsWorking());
}

}  // namespace
