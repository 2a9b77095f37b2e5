#pragma once
// The page and scale of another product's mesh, taken from the drawing file beside its data file.
#include <string>

namespace vh::framework {
class FileReader;
}

namespace vh::definecore {

// Reads the PAGE and ENGINEERING sections of a drawing file (every other line is passed over) into the
// page units, size and origin, the engineering units and the scales. 1 at the end of the file; 0 at a
// line that does not fit, which `line` then holds. The caller recomputes the page mapping.
int ImportPageAndScale(vh::framework::FileReader& file, std::string& line);

}  // namespace vh::definecore
