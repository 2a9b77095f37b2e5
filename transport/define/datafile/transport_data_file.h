#pragma once
// Saving the transport data file and reading a transport or seepage data file, by path.
#include <string>

#include "definecore/problem/problem_state.h"
#include "transport/define/datafile/transport_data_reader.h"

namespace vh::transport {

constexpr int kTransportCannotOpenFileMessage = 1036;
constexpr int kTransportCannotWriteMessage = 1865;
constexpr int kTransportCannotReadFileMessage = 1866;  // "Cannot read file.  Line:\n", followed by the line

// Writes the problem to `path` through a temporary file beside it that replaces the old file only once
// every line is on disk. Clears the modified flag on success. 1, or 0 after a message.
int SaveTransportDataFile(const std::string& path, vh::definecore::ProblemState& problem);

// Opens `path` as a regular file only. -2 after "Cannot open file." (the problem untouched); otherwise
// ReadTransportProblemData's result, after "Cannot read file.  Line:" with the offending line on 0.
int LoadTransportDataFile(const std::string& path, vh::definecore::ProblemState& problem,
                          TransportOpenType type, const TransportReadHooks& hooks = {},
                          TransportReadReport* report = nullptr);
constexpr int kTransportFileNotOpened = -2;

}  // namespace vh::transport
