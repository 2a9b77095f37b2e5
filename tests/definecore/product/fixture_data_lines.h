#pragma once
// The lines of the test products' data files: a record written field by field, and read back field by
// field with every number checked for its kind, its range and being finite, and the line refused when a
// field is missing or one is too many.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

#include "framework/core/text_file.h"
#include "platform/base/format.h"

namespace vh::fixturelines {

// One record's line, field by field.
class LineOut {
  public:
    LineOut& Int(long long value) {
        Separate();
        text_ += vh::DecimalText(value).View();
        return *this;
    }
    LineOut& Real(float value) {
        Separate();
        vh::AppendFormat(text_, "%.8E", static_cast<double>(value));
        return *this;
    }
    LineOut& Text(std::string_view text) {
        Separate();
        text_ += text;
        return *this;
    }
    const std::string& str() const { return text_; }

  private:
    void Separate() {
        if (!text_.empty()) text_ += ' ';
    }
    std::string text_;
};

inline bool Put(vh::framework::FileWriter& file, const LineOut& line) {
    return vh::framework::WriteFileLine(file, line.str()) == 1;
}

// The blank-separated fields of one line, taken in order; any field that is not a number of its kind or
// in its range (a real one finite), a field missing or one too many makes the line bad.
class LineIn {
  public:
    explicit LineIn(std::string_view text) : rest_(text) {}

    bool Int(long long low, long long high, long long& value) {
        const std::string_view field = Next();
        const char* end = field.data() + field.size();
        const auto result = std::from_chars(field.data(), end, value);
        ok_ = ok_ && !field.empty() && result.ec == std::errc() && result.ptr == end && value >= low &&
              value <= high;
        return ok_;
    }
    template <class T>
    bool Small(long long low, long long high, T& out) {
        long long value = 0;
        if (Int(low, high, value)) out = static_cast<T>(value);
        return ok_;
    }
    bool Real(float& value) {
        const std::string_view field = Next();
        const char* end = field.data() + field.size();
        const auto result = std::from_chars(field.data(), end, value);
        ok_ = ok_ && !field.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value);
        return ok_;
    }
    bool Keyword(std::string_view keyword) {
        ok_ = ok_ && Next() == keyword;
        return ok_;
    }
    // Every field was taken and there is none left.
    bool Complete() { return ok_ && Next().empty(); }

  private:
    std::string_view Next() {
        const std::size_t start = rest_.find_first_not_of(' ');
        if (start == std::string_view::npos) {
            rest_ = {};
            return {};
        }
        rest_.remove_prefix(start);
        const std::size_t stop = std::min(rest_.find(' '), rest_.size());
        const std::string_view field = rest_.substr(0, stop);
        rest_.remove_prefix(stop);
        return field;
    }
    std::string_view rest_;
    bool ok_ = true;
};

// The next line into `line`; at the end of the file `line` keeps the last line read, which is then the
// one to show.
inline bool NextLine(vh::framework::FileReader& file, std::string& line) {
    std::string next;
    if (vh::framework::ReadFileLine(file, next) != 1) return false;
    line.swap(next);
    return true;
}

// The keyword line of a section: its count, at most `most`.
inline bool ReadSectionCount(vh::framework::FileReader& file, std::string& line, const char* keyword,
                             long long most, long long& count) {
    if (!NextLine(file, line)) return false;
    LineIn in(line);
    return in.Keyword(keyword) && in.Int(0, most, count) && in.Complete();
}

}  // namespace vh::fixturelines
