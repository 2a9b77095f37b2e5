#pragma once
// printf-compatible formatting with the original runtime's three-digit exponents:
// Format("%+12.4E", 100.0) == "+1.0000E+002". Every number that reaches a file, a setting,
// the clipboard or a dialog field goes through here, never through the C library's printf family.
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace vh {

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatV(const char* format, va_list args);

// Appends to out; returns the number of characters appended.
int AppendFormat(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// snprintf-like: writes at most size-1 characters and a terminating zero; returns the full length.
int FormatTo(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The decimal digits of an integer exactly as Format("%lld") writes them, without reading a format: for the
// many numbers of a drawing. The text lives as long as the object.
class DecimalText {
  public:
    explicit DecimalText(long long value);
    std::string_view View() const { return {digits_, size_}; }

  private:
    char digits_[24];
    std::size_t size_;
};

}  // namespace vh
