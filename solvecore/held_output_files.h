#pragma once
// The result files of one step, each written whole under a temporary name and put in place together once
// every one of them is complete: a step that fails or is stopped while its files are written leaves the
// files of its number as they were, and a step is shown whole or not at all.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/result_line_sink.h"
#include "linalg/run_channel.h"
#include "platform/base/file_save.h"

namespace vh::solvecore {

// A kind of file's messages: it cannot be created, it cannot be closed, a line cannot be written.
struct OutputFileMessages {
    int cannotOpen = 0;
    int cannotClose = 0;
    int cannotWrite = 0;
};

// One file written whole through `body` and put in its place at once, the way HeldOutputFiles writes each
// of its files: a file whose writing fails, or whose run is stopped meanwhile, never appears. False after
// the message.
bool WriteWholeOutputFile(vh::linalg::RunChannel& channel, const std::string& path,
                          const OutputFileMessages& messages,
                          const std::function<bool(vh::framework::ResultLineSink& out)>& body);

class HeldOutputFiles {
  public:
    // The messages go through `channel`, whose run flag ends the writing as well.
    explicit HeldOutputFiles(vh::linalg::RunChannel& channel) : channel_(channel) {}

    // Writes one file's lines through `body` and holds it, complete, under its temporary name. A run
    // stopped meanwhile fails the next line. False after the message, with nothing of that file left.
    bool Write(const std::string& path, const OutputFileMessages& messages,
               const std::function<bool(vh::framework::ResultLineSink& out)>& body);

    // Puts every file held in its place. False after the close message of the first that could not be:
    // those put in place before it are there (the caller removes the step's files), the others are not.
    bool Commit();

  private:
    struct Held {
        std::unique_ptr<vh::ReplacingFile> file;
        std::string path;
        int cannotClose = 0;
    };
    vh::linalg::RunChannel& channel_;
    std::vector<Held> held_;  // the files not yet put in place go with the object
};

}  // namespace vh::solvecore
