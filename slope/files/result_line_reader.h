#pragma once
// Reading a slope result file line by line: lines cut to the CONTOUR program's length, a file cut off
// inside its last line refused, and the number scan that refuses non-finite values.
#include <string>

#include "framework/core/text_file.h"
#include "slope/files/data_line_scan.h"
#include "slope/files/result_file_layouts.h"

namespace vh::slope {

class ResultLineReader {
  public:
    ResultLineReader(vh::framework::FileReader& file, std::string& line) : file_(file), line_(line) {}

    // 1 a line, 0 the end of the file, -1 a read failure or a last line without its line end (the line
    // is kept for the message).
    int Next() {
        const int got = vh::framework::ReadFileLine(file_, next_, 0);
        if (got == 1) {
            if (!vh::framework::LastLineEnded(file_)) {
                line_.swap(next_);
                return -1;
            }
            if (next_.size() > result_rows::kLineChars) next_.resize(result_rows::kLineChars);
            line_.swap(next_);
            return 1;
        }
        return got;
    }

    // A line that must be there.
    bool Require() { return Next() == 1; }

    bool Skip(int lines) {
        for (int i = 0; i < lines; ++i) {
            if (!Require()) return false;
        }
        return true;
    }

    // Reads up to the next rule line of "=": 1 found, 0 the end of the file, -1 a read failure.
    int FindRule() {
        for (;;) {
            const int got = Next();
            if (got != 1) return got;
            const std::size_t first = line_.find_first_not_of(" \t");
            if (first != std::string::npos && line_[first] == '=') return 1;
        }
    }

    template <class... Out>
    int Scan(const char* format, Out*... out) const {
        return ScanSlopeLine(line_.c_str(), format, out...);
    }

    // The same for a row of numbers alone, read whole: anything after a field's number or after the
    // last field read refuses the row (kNonFiniteValue).
    template <class... Out>
    int ScanRow(const char* format, Out*... out) const {
        return ScanSlopeRow(line_.c_str(), format, out...);
    }

    const std::string& Line() const { return line_; }

  private:
    vh::framework::FileReader& file_;
    std::string& line_;
    std::string next_;
};

}  // namespace vh::slope
