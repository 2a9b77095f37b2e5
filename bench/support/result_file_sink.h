#pragma once
// A result file written as the solvers write theirs: the layouts' lines through the suite's line writer, for
// the benchmarks that make a solved problem's files without solving it.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "framework/core/result_line_sink.h"
#include "framework/core/text_file.h"

namespace vh::bench {

class ResultFileSink : public vh::framework::ResultLineSink {
  public:
    explicit ResultFileSink(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)),
          writer_(fd_, vh::framework::kSolveTextFiles) {}
    ~ResultFileSink() {
        vh::framework::ReleaseFileWriter(writer_);
        if (fd_ >= 0) ::close(fd_);
    }
    ResultFileSink(const ResultFileSink&) = delete;
    ResultFileSink& operator=(const ResultFileSink&) = delete;

    bool Line(std::string_view text) override {
        ok_ = ok_ && fd_ >= 0 && vh::framework::WriteFileLine(writer_, text) == 1;
        return ok_;
    }
    // The file's last lines written out: false when any line or the end could not be written.
    bool Finish() { return vh::framework::ReleaseFileWriter(writer_) == 1 && ok_; }

  private:
    int fd_;
    vh::framework::FileWriter writer_;
    bool ok_ = true;
};

}  // namespace vh::bench
