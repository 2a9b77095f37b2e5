#include "definecore/problem/title_section.h"

#include <string>

#include "platform/base/text_characters.h"

using namespace vh::framework;

namespace vh::definecore {

bool ReadTitleSection(DataFileInput& input, ProjectIdentification& project) {
    std::string texts[4];
    for (std::string& text : texts) {
        if (!input.Require()) return false;
        text = std::string(TrimBlanks(input.line()));
    }
    project.title = vh::TruncateToCharacters(texts[0], kProjectTextMaxChars);
    project.comments = vh::TruncateToCharacters(texts[1], kProjectTextMaxChars);
    project.lastSavedDate = vh::TruncateToCharacters(texts[2], kStampMaxChars);
    project.lastSavedTime = vh::TruncateToCharacters(texts[3], kStampMaxChars);
    return true;
}

}  // namespace vh::definecore
