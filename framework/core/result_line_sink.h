#pragma once
// Where the writer of a solver's result file puts its lines: a file on disk through the line writer, or a
// test's text in memory. Every product's result layouts write through it.
#include <string_view>

namespace vh::framework {

// False when a line could not be written (the sink has said why).
class ResultLineSink {
  public:
    virtual bool Line(std::string_view text) = 0;

  protected:
    ~ResultLineSink() = default;
};

}  // namespace vh::framework
