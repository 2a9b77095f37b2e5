#pragma once
// Where the slope solver's routines send their messages. The program shows them in its boxes; tests
// collect them. Passed to every routine that can fail, so no routine reaches for a program-wide channel.
#include <string_view>

namespace vh::slope {

class SlopeMessageSink {
  public:
    SlopeMessageSink() = default;
    SlopeMessageSink(const SlopeMessageSink&) = delete;
    SlopeMessageSink& operator=(const SlopeMessageSink&) = delete;
    virtual ~SlopeMessageSink() = default;

    // The string-table message `stringId`, followed by `extra` (the offending line) when not empty.
    virtual void ShowMessage(int stringId, std::string_view extra = {}) = 0;
    // A box whose text is not in the string table, with its own caption.
    virtual void ShowBox(std::string_view text, std::string_view caption) = 0;
};

}  // namespace vh::slope
