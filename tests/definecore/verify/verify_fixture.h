#pragma once
// Small meshes for the Verify checks: empty tables, a fixed picking tolerance, Wendal DEFINE's texts,
// and a log that records its lines and can ask for a stop when a given line comes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "definecore/problem/problem_state.h"
#include "definecore/verifycore/verify_log.h"

namespace verify_test {

class VerifyFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A used node at the end of the table; its number.
    int Node(float x, float y);
    // An element of the given corners (corner 4 may be 0) and mid-side nodes, with its sides in the
    // edge list; its number.
    int Element(std::vector<int> corners, std::vector<int> midSide = {}, int integrationOrder = 0);

    // The log's lines; a stop is requested when a line equal to stopAt is logged.
    std::vector<std::string> lines;
    std::string stopAt;
    std::vector<std::string> messages;  // message boxes shown
    vh::definecore::VerifyLog log{[this](const std::string& line) {
        lines.push_back(line);
        if (!stopAt.empty() && line == stopAt) log.RequestStop();
    }};
};

// Every invariant of the tables that a stopped run must leave: elements name nodes in use, the edge
// list is sorted by node pair without repeats and names elements in use that hold both its nodes.
void ExpectConsistentTables();

}  // namespace verify_test
