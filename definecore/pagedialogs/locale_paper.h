#pragma once
// The sheet a machine without any printer would print on: Letter where the locale uses it, else A4.
#include <string>

namespace vh::definecore {

struct PaperSheet {
    double widthMm = 0;
    double heightMm = 0;
};

// The sheet of a locale name such as "en_US.UTF-8".
PaperSheet LocalePaperSheet(const std::string& localeName);

// The sheet of the user's locale (LC_ALL, else LC_PAPER, else LANG).
PaperSheet UserPaperSheet();

}  // namespace vh::definecore
