#pragma once
// The text file of the maker's older stress program (.str), taken in as a new stress problem: its title,
// date and time, view, convergence with its load steps, soils, nodes with their X and Y conditions and
// elements. Nothing else of that program's problem has a place here.
#include <string>

#include "definecore/problem/problem_state.h"

namespace vh::framework {
class FileReader;
}

namespace vh::stress {

// Reads the file into `problem` (a new stress problem). 1 at the end of the file; 0 with the offending
// line in `line` on a read failure, a line that does not parse, a number that is not finite, a count or
// a row number beyond what the file's rows could fill, a material numbered above 255 (a byte holds it),
// an element naming a node the file lacks, or a file cut off inside a line or before a section ends.
int ImportOldStressFile(vh::framework::FileReader& file, std::string& line,
                        vh::definecore::ProblemState& problem);

}  // namespace vh::stress
