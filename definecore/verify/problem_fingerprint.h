#pragma once
// A fingerprint of what Verify and Sort may change in the problem: the node, element and edge tables
// as the data file keeps them (not the working marks, selections and drawing caches), the sort
// direction and the pole. Two equal fingerprints mean the run left the problem as it found it.
#include <cstdint>

namespace vh::definecore {

std::uint64_t ProblemFingerprint();

}  // namespace vh::definecore
