/*
 * Writes result files through a sink that ties every line to the run's state. One path finishes
 * its file at once; the other keeps finished files in a list, in the order written, until Commit
 * puts them in place one by one.
 */
#include "solvecore/held_output_files.h"

#include <utility>

#include "framework/core/write_failure.h"
#include "solvecore/output_file.h"

namespace vh::solvecore {

namespace {

class OutputSink final : public vh::framework::ResultLineSink {
  public:
    OutputSink(vh::linalg::RunChannel& channel, OutputFile& out) : channel_(channel), out_(out) {}
    // The run is asked first, so after a stop no further line reaches the file and the body gets
    // false.
    bool Line(std::string_view text) override { return channel_.IsRunActive() && out_.Line(text); }

  private:
    vh::linalg::RunChannel& channel_;
    OutputFile& out_;
};

}  // namespace

bool WriteWholeOutputFile(vh::linalg::RunChannel& channel, const std::string& path,
                          const OutputFileMessages& messages,
                          const std::function<bool(vh::framework::ResultLineSink& out)>& body) {
    OutputFile out(channel, messages.cannotOpen, messages.cannotClose, messages.cannotWrite);
    if (!out.Create(path)) return false;
    OutputSink sink(channel, out);
    // A file whose body failed is discarded when `out` goes.
    return body(sink) && out.Finish();
}

bool HeldOutputFiles::Write(const std::string& path, const OutputFileMessages& messages,
                            const std::function<bool(vh::framework::ResultLineSink& out)>& body) {
    OutputFile out(channel_, messages.cannotOpen, messages.cannotClose, messages.cannotWrite);
    if (!out.Create(path)) return false;
    OutputSink sink(channel_, out);
    // A file whose body failed is discarded when `out` goes.
    if (!body(sink)) return false;
    std::unique_ptr<vh::ReplacingFile> file = out.FinishHeld();
    if (!file) return false;
    // The path and message id stay with the file, because Commit has no other source for them when
    // it reports a failure.
    held_.push_back({std::move(file), path, messages.cannotClose});
    return true;
}

bool HeldOutputFiles::Commit() {
    for (Held& each : held_) {
        if (each.file->Commit()) continue;
        channel_.ShowMessage(each.cannotClose, vh::framework::WriteFailureDetail(each.path));
        // Dropping the list gives up this file and those after it; the list is empty after either
        // outcome.
        held_.clear();
        return false;
    }
    held_.clear();
    return true;
}

}  // namespace vh::solvecore
