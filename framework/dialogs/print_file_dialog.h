#pragma once
// The Save dialog of a print to file. Each program keeps its texts under its own string ids.
#include <string>

namespace vh {
class Window;
}

namespace vh::framework {

// String ids: the printer-file filter ("Printer Files (*.prn)|*.prn|…"), its default extension and the
// dialog's title.
struct PrintFileTexts {
    int filter;
    int extension;
    int title;
};

// The file chosen (overwriting one asks first); empty when cancelled, or when the filter string is
// missing (reported).
std::string AskPrintFilePath(vh::Window* owner, const PrintFileTexts& texts);

}  // namespace vh::framework
