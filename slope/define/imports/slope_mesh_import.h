#pragma once
// The finite-element mesh of a seepage or stress data file brought into a new slope problem: the unit
// weight of water, the nodes and the elements with their integration orders, whose stresses or pressures
// the slope solver reads.
#include <string>

namespace vh::framework {
class FileReader;
}

namespace vh::slope {

struct SlopeProblem;

// Reads ANALYSIS, NODE and ELEMENT of the open file into the problem; every other line is skipped. 1 at
// the end of the file; 0 with the offending line in `line`, the problem's mesh then as it was.
int ImportSlopeMesh(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line);

}  // namespace vh::slope
