#pragma once
// The TITLE section of a DEFINE program's data file as its reader takes it: four lines (title, comments,
// date and time of the last save), each without its surrounding blanks and cut to what the project
// identification holds.
#include <string>

#include "framework/core/data_file_input.h"
#include "framework/document/drawing_document.h"

namespace vh::definecore {

// The four lines after the keyword into `project`; false when the file ends or fails before them.
bool ReadTitleSection(vh::framework::DataFileInput& input, vh::framework::ProjectIdentification& project);
// The same of the four lines as they stand, read by a product's own reader.
void TakeTitleSection(const std::string (&lines)[4], vh::framework::ProjectIdentification& project);

}  // namespace vh::definecore
