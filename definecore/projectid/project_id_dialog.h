#pragma once
// KeyIn Project ID: the problem's title and comments, with the problem's current settings beside them
// (file, last save, analysis type and view), which the dialog copies or prints as one text.
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/dialog.h"

namespace vh::definecore {

constexpr int IDD_PROJECT_ID = 3074;
constexpr int IDC_PROJECT_TITLE = 350;
constexpr int IDC_PROJECT_COMMENTS = 351;
constexpr int IDC_PROJECT_SETTINGS = 240;
constexpr int IDC_PROJECT_COPY = 241;
constexpr int IDC_PROJECT_PRINT = 610;

// The analysis as the product holds it: the kind and view ids of its analysis dialog (360-362 and 368,
// 363-365 in the seepage program), each named by the program's string table.
struct AnalysisNames {
    int kind = 0;
    int view = 0;
};

// The five rows of the settings list: caption, tab, value.
std::vector<std::string> ProjectSettingsRows(const AnalysisNames& analysis);

// The title and comments as the fields hold them (each with CR LF, when not empty), then every row of the
// list with CR LF. 1, or 0 after "Not enough memory available." with text emptied.
int BuildProjectIdText(vh::Window* dialog, std::string& text);

// What the dialog shows and where OK puts the two fields: a product that keeps its title and comments in
// its own problem, and lists other settings, gives its own.
struct ProjectIdContent {
    std::string title;
    std::string comments;
    std::vector<std::string> rows;
    std::function<void(const std::string& title, const std::string& comments)> store;
};

// The shared problem's title, comments and the analysis rows above.
ProjectIdContent SharedProjectIdContent(const AnalysisNames& analysis);

// Opens the dialog as the modeless tool dialog; the frame takes no input while it is open.
vh::Dialog* OpenProjectIdDialog(vh::Window* owner, const AnalysisNames& analysis);
vh::Dialog* OpenProjectIdDialogWith(vh::Window* owner, ProjectIdContent content);

}  // namespace vh::definecore
