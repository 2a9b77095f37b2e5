#pragma once
// A row of a result table built field by field in one buffer that is reused for every row. Each field has
// exactly the characters Format gives for its conversion ("%5d", "%+14.6E", "%12.4E", ... with the
// three-digit exponents), without reading a format or making a string per row: for files of millions of rows.
#include <string>
#include <string_view>

namespace vh {

class FixedRow {
  public:
    // Starts the next row; the buffer stays.
    FixedRow& Clear() {
        text_.clear();
        return *this;
    }
    // Format("%<width>d", value).
    FixedRow& Integer(long long value, int width);
    // Format("%<width>.<precision>E", value), or with plus "%+<width>.<precision>E".
    FixedRow& Exponent(double value, int width, int precision, bool plus);
    FixedRow& Text(std::string_view text) {
        text_ += text;
        return *this;
    }
    std::string_view View() const { return text_; }

  private:
    std::string text_;
};

}  // namespace vh
