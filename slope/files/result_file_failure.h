#pragma once
// Why a result file of a slope problem could not be taken: the message the reader chose, and the line it
// stopped at, which the caller's "Cannot read" message shows.
#include <string>

namespace vh::slope {

// The caller's own "Cannot read ... Line:" message with the line.
constexpr int kCannotReadResultLine = 0;
// Refused without a message (the caller has said what was missing).
constexpr int kRefusedSilently = -1;
// Messages the readers choose.
constexpr int kResultsNotCompatible = 4023;  // another method than the data file's
constexpr int kNoMinimumComputed = 4024;
constexpr int kMeshChanged = 4042;

struct ResultFileFailure {
    int message = kCannotReadResultLine;
    std::string line;
};

}  // namespace vh::slope
