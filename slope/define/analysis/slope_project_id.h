#pragma once
// KeyIn Project ID in the slope program: the problem's title and comments beside a summary of the slope
// analysis it describes (file, last save, method, direction, slip-surface, pore-pressure, tension-crack
// and seismic options).
#include <string>
#include <vector>

namespace vh {
class Dialog;
class Window;
}  // namespace vh

namespace vh::slope {

struct SlopeProblem;

// The nine rows of the settings list: caption, tab, value; the file name is that of `dataFilePath`
// (Untitled when empty).
std::vector<std::string> SlopeProjectSettingsRows(const SlopeProblem& problem,
                                                  const std::string& dataFilePath);

// Opens the dialog as the modeless tool dialog over a disabled frame; OK stores the fields into the
// problem, marks it modified and repaints.
vh::Dialog* OpenSlopeProjectIdDialog(vh::Window* owner, SlopeProblem& problem);

}  // namespace vh::slope
