#pragma once
// The common dialogs (open, save, colour, font, print set-up) as requests that the backend answers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vh {

class Window;
class Dialog;

struct FileFilter {
    std::string description;  // "Data Files (*.wnd)"
    std::string pattern;      // "*.wnd", several separated by ';'
};

struct FileDialogRequest {
    enum Kind { Open, Save } kind = Open;
    Window* owner = nullptr;
    std::string title;  // empty: the backend's "Open" or "Save As"
    std::vector<FileFilter> filters;
    int filterIndex = 1;           // 1-based, as chosen; the answer sets it
    std::string defaultExtension;  // without the point; added to a name that has none
    std::string fileName;          // initial name in, chosen path out
    std::string initialFolder;
    bool fileMustExist = false;
    bool overwritePrompt = false;
    int helpId = 0;              // the help topic F1 shows
    std::string extraCheckText;  // an extra check box under the file list, empty for none
    int extraCheck = 0;          // its state in and out
};

struct ColourDialogRequest {
    Window* owner = nullptr;
    std::uint32_t colour = 0;  // 0x00BBGGRR in and out
    std::uint32_t customColours[16] = {};
};

struct FontDialogRequest {
    Window* owner = nullptr;
    std::string face;
    int height = 0;  // logical units (negative: character height), as the font description holds it
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    std::uint32_t colour = 0;
    bool chooseSize = true;  // false: the dialog offers face and style only
};

struct PrintDialogRequest {
    Window* owner = nullptr;
    bool setupOnly = true;
    std::string printer;  // chosen printer's name
    bool toFile = false;
    std::string outputFile;  // the file the dialog itself named for a print to file; empty: ask for one
    bool selection = false;
    int copies = 1;
    bool collate = false;
    // The paper chosen in the printer's properties, in millimetres (0: the printer's own), and its
    // orientation (the print service's codes).
    double paperWidthMm = 0;
    double paperHeightMm = 0;
    int orientation = 0;
    // A print-range choice the dialog offers (0: none shown): the number of choices, and the one chosen
    // (0-based) as the answer.
    int rangeChoices = 0;
    int range = 0;
    // A dialog template of the program that takes the place of the backend's dialog, with its hook
    // (print_dialog.h); 0 for the backend's own dialog.
    int templateId = 0;
    std::function<std::intptr_t(Dialog&, unsigned, std::uintptr_t, std::intptr_t)> hook;
    std::intptr_t customData = 0;
};

// Each runs the dialog modally; true when the user confirmed it (the request then holds the answer).
bool RunFileDialog(FileDialogRequest& request);
bool RunColourDialog(ColourDialogRequest& request);
bool RunFontDialog(FontDialogRequest& request);
// With a template, the program's dialog runs with the printer's controls served as print_dialog.h says.
bool RunPrintDialog(PrintDialogRequest& request);

// Appends the default extension to a chosen name that has none.
std::string WithDefaultExtension(const std::string& path, const std::string& extension);

}  // namespace vh
