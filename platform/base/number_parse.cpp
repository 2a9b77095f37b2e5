#include "platform/base/number_parse.h"

#include <locale.h>

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>

namespace vh {
namespace {

locale_t CLocale() {
    static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

}  // namespace

void UseCNumberFormat() {
    std::setlocale(LC_NUMERIC, "C");
}

double ParseDouble(const char* text, const char** end) {
    char* stop = nullptr;
    const double value = ::strtod_l(text, &stop, CLocale());
    if (end != nullptr) *end = stop;
    return value;
}

double ParseAtof(const char* text) {
    return ParseDouble(text);
}

int ParseAtoi(const char* text) {
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace vh
