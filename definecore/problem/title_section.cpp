/*
 * Reads the four title lines and stores them in the project identification. The project is written
 * after the fourth line has been read, so a file that ends early leaves it as it was.
 */
#include "definecore/problem/title_section.h"

#include <string>

#include "platform/base/text_characters.h"

using namespace vh::framework;

namespace vh::definecore {

bool ReadTitleSection(DataFileInput& input, ProjectIdentification& project) {
    std::string lines[4];
    for (std::string& line : lines) {
        if (!input.Require()) return false;
        line = input.line();
    }
    TakeTitleSection(lines, project);
    return true;
}

void TakeTitleSection(const std::string (&lines)[4], ProjectIdentification& project) {
    std::string texts[4];
    // Blanks go before the cut, so leading ones do not use up the character limit.
    for (int i = 0; i < 4; ++i) texts[i] = std::string(TrimBlanks(lines[i]));
    project.title = vh::TruncateToCharacters(texts[0], kProjectTextMaxChars);
    project.comments = vh::TruncateToCharacters(texts[1], kProjectTextMaxChars);
    project.lastSavedDate = vh::TruncateToCharacters(texts[2], kStampMaxChars);
    project.lastSavedTime = vh::TruncateToCharacters(texts[3], kStampMaxChars);
}

}  // namespace vh::definecore
