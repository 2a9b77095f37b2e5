#pragma once
// A seepage result file as the solver's layouts write it, gathered in memory: each line with its CR LF.
#include <string>
#include <string_view>

#include "seepage/files/result_file_layouts.h"

namespace vh::test {

class ResultTextSink : public vh::seepage::ResultLineSink {
  public:
    bool Line(std::string_view text) override {
        text_.append(text).append("\r\n");
        return true;
    }
    std::string text_;
};

}  // namespace vh::test
