#pragma once
// A temporary folder of the benchmark program's own for the files it writes, removed as the process ends
// (the files of a 10^6-node problem take a gigabyte).

#include <string>

namespace vh::bench {

// Made on the first call, named from `prefix`; later calls give the same folder whatever they pass. Empty
// when no folder could be made: then every file fails to be written.
const std::string& BenchFolder(const char* prefix);

}  // namespace vh::bench
