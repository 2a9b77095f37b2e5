/*
 * Picks a default paper size from the locale environment variables, using the country code in the
 * locale name and falling back to A4.
 */
#include "definecore/pagedialogs/locale_paper.h"

#include <cstdlib>

namespace vh::definecore {

PaperSheet LocalePaperSheet(const std::string& localeName) {
    // The countries whose paper is Letter; every other locale prints on A4.
    static const char* const kLetterCountries[] = {"US", "CA", "MX", "PH", "CL",
                                                   "CO", "VE", "CR", "GT", "PR"};
    // "en_US.UTF-8" yields "US" and so Letter; "C" or an empty name has no underscore, leaves the
    // country empty and gets A4.
    const std::size_t underscore = localeName.find('_');
    const std::string country = underscore == std::string::npos ? "" : localeName.substr(underscore + 1, 2);
    for (const char* letter : kLetterCountries)
        if (country == letter) return PaperSheet{215.9, 279.4};
    return PaperSheet{210, 297};
}

PaperSheet UserPaperSheet() {
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return LocalePaperSheet(value);
    }
    return LocalePaperSheet("");
}

}  // namespace vh::definecore
