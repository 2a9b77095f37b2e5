#pragma once
// The names of the files a run writes beside the data file: the data file's name with its extension
// replaced, by the rule every program of the suite names its files with (so the CONTOUR program and the
// lock file agree with the solver). The extension is taken from the file name alone, so a dot in a folder
// name never points a result outside the problem's folder.
#include <string>
#include <string_view>

#include "framework/core/data_file_name.h"

namespace vh::slope {

// "dam.brv" with ".fac" gives "dam.fac"; "dam" gives "dam.fac"; "/a.b/dam" gives "/a.b/dam.fac".
inline std::string ResultFilePath(std::string_view dataFilePath, std::string_view extension) {
    return vh::framework::PathWithExtension(dataFilePath, extension);
}

}  // namespace vh::slope
