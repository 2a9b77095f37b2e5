#pragma once
// The data file of a confined column of four-node elements `width` wide and `height` high (a unit apart)
// under its weight in one load step, with the head of the column of the tests' fixtures: the walls slide,
// the base is held. For the benchmarks of Strova SOLVE and Strova CONTOUR.
#include <string>

namespace vh::bench {

// False when the file could not be written.
bool WriteStressColumn(const std::string& path, int width, int height);

}  // namespace vh::bench
