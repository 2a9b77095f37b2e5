#pragma once
// What the data-file tests share: a fresh seepage problem, the texts of the messages shown, files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "platform/base/message_box.h"
#include "seepage/define/problem/seepage_settings.h"
#include "seepage/define/problem/water_table_records.h"

// Each test starts from a new seepage problem and records the message boxes shown meanwhile.
class SeepageFileTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A folder of the test's own, empty at the start.
    std::string WorkFolder();

    std::vector<std::string> messages;
    std::vector<std::string> captions;

  private:
    vh::MessageBoxHandler previous_;
    std::string folder_;
};

std::string FixturePath(const std::string& name);
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
std::vector<std::string> FilesIn(const std::string& folder);

// Starts a new seepage problem (default settings, one material).
void StartNewSeepageProblem();

// The whole seepage problem, for comparing one state with another.
struct SeepageProblemCopy {
    vh::definecore::ProblemTables tables;
    vh::definecore::ProjectIdentification project;
    vh::seepage::SeepageSettings settings;
    std::vector<vh::seepage::WaterTableLineRecord> waterTableLines;
};

SeepageProblemCopy CopyCurrentProblem();
// Every field of every record and setting, each difference reported with where it lies.
void ExpectSameProblem(const SeepageProblemCopy& expected, const SeepageProblemCopy& actual);
