#pragma once
// Lines of the solver's result files (slice forces, probabilities): the file the run created empty is
// opened again and written at its end through the shared line writer, with the messages the solver shows
// when that fails.
#include <memory>
#include <string>
#include <string_view>

#include "framework/core/text_file.h"
#include "slope/solve/solver_messages.h"

namespace vh::slope {

struct ResultFileMessages {
    int open = 0, write = 0, close = 0;
};

class ResultFileLines {
  public:
    // `shownPath` names the file in the messages (the path itself when empty), with the cause.
    ResultFileLines(const std::string& path, const ResultFileMessages& ids, SlopeMessageSink& messages,
                    const std::string& shownPath = {});
    ~ResultFileLines();
    ResultFileLines(const ResultFileLines&) = delete;
    ResultFileLines& operator=(const ResultFileLines&) = delete;

    // False when the file could not be opened (the message is shown).
    bool IsOpen() const { return fd_ >= 0; }
    // A heading line: false on failure, without a message of its own.
    bool Heading(std::string_view line);
    // A table row: false on failure, after the file's write message.
    bool Row(std::string_view line);
    // Writes what is buffered and closes: false after the write or close message.
    bool Close();

  private:
    void Tell(int id);
    int fd_ = -1;
    ResultFileMessages ids_;
    std::string shownPath_;
    SlopeMessageSink& messages_;
    std::unique_ptr<vh::framework::FileWriter> writer_;
};

// The blank line of the result files: a single space.
inline constexpr std::string_view kBlankLine = " ";

}  // namespace vh::slope
