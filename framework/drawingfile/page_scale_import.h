#pragma once
// The page and scale of a drawing file alone: what a problem takes from the drawing file of another
// program (another product's mesh, or the DEFINE program's drawing beside a CONTOUR drawing).
#include <string>

namespace vh::framework {

class FileReader;

// Reads the PAGE and ENGINEERING sections of a drawing file (every other line is passed over) into the
// page units, size and origin, the engineering units and the scales. 1 at the end of the file; 0 at a
// line that does not fit, which `line` then holds. The caller recomputes the page mapping.
int ImportPageAndScale(FileReader& file, std::string& line);

}  // namespace vh::framework
