/*
 * Builds the text rows that summarise a slope problem and opens the project dialog with them, the
 * title and the comments. Option names come from the string table, at a first id plus the
 * enumerator's distance from the first of its type, so strings and enums must keep the same order.
 * Edits return through a callback that writes into the problem the dialog was opened for.
 */
#include "slope/define/analysis/slope_project_id.h"

#include "definecore/projectid/project_id_dialog.h"
#include "framework/core/data_file_path.h"
#include "platform/base/string_table.h"
#include "slope/define/analysis/option_names.h"
#include "slope/files/slope_problem.h"

namespace vh::slope {

namespace {

constexpr int kStrUntitled = 1049;
constexpr int kStrFirstCaption = 407;  // "File Name" ... "Seismic Coefficient"
constexpr int kStrFirstMethod = 550;   // by method - 911
constexpr int kStrLeftToRight = 558;
constexpr int kStrRightToLeft = 559;
constexpr int kStrFirstSeismic = 560;  // none, horizontal, vertical, both
// Coefficients smaller than this are taken as none, negative ones too.
constexpr float kSeismicThreshold = 0.000001f;

// Accepts both kinds of separator and cuts after the last one: a/b\c.dat gives c.dat. A path
// without a separator is returned whole.
std::string FileNameShown(const std::string& path) {
    if (path.empty()) return vh::LoadResString(kStrUntitled);
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The two tests add 1 and 2 so that their sum picks one of four consecutive names: 0.1 and 0 give
// 561, 0 and 0.1 give 562, and 0.1 for both gives 563.
int SeismicNameId(const SlopeProblemSettings& s) {
    return kStrFirstSeismic + (s.seismic[0] >= kSeismicThreshold ? 1 : 0) +
           (s.seismic[2] >= kSeismicThreshold ? 2 : 0);
}

}  // namespace

std::vector<std::string> SlopeProjectSettingsRows(const SlopeProblem& problem,
                                                  const std::string& dataFilePath) {
    const SlopeProblemSettings& s = problem.settings;
    // The order must match the captions that start at kStrFirstCaption, since the loop below pairs
    // them by index. A new row needs an entry here, a caption at the same place and a higher loop
    // limit.
    const std::string values[] = {
        FileNameShown(dataFilePath),
        s.savedDate,
        s.savedTime,
        vh::LoadResString(kStrFirstMethod + static_cast<int>(s.method) -
                          static_cast<int>(AnalysisMethod::Bishop)),
        vh::LoadResString(s.direction == 1 ? kStrRightToLeft : kStrLeftToRight),
        vh::LoadResString(kStrFirstSlipOption + static_cast<int>(s.slipOption) -
                          static_cast<int>(SlipSurfaceOption::GridAndRadius)),
        vh::LoadResString(kStrFirstPoreOption + static_cast<int>(s.poreOption) -
                          static_cast<int>(PorePressureOption::None)),
        vh::LoadResString(kStrFirstCrackOption + static_cast<int>(problem.tensionCrack.option) -
                          static_cast<int>(TensionCrackOption::None)),
        vh::LoadResString(SeismicNameId(s)),
    };
    std::vector<std::string> rows;
    for (int i = 0; i < 9; ++i) rows.push_back(vh::LoadResString(kStrFirstCaption + i) + "\t" + values[i]);
    return rows;
}

vh::Dialog* OpenSlopeProjectIdDialog(vh::Window* owner, SlopeProblem& problem) {
    vh::definecore::ProjectIdContent content;
    content.title = problem.settings.description;
    content.comments = problem.settings.comments;
    // The program's path: it follows Open, Save As and the imports.
    content.rows = SlopeProjectSettingsRows(problem, vh::framework::g_dataFilePath);
    // The callback holds a reference and the dialog is modeless, so it runs after this function
    // has returned: the problem has to outlive the dialog.
    content.store = [&problem](const std::string& title, const std::string& comments) {
        // Longer text is cut to the limit; shorter or empty text passes through unchanged, as
        // substr stops at the end of the string.
        problem.settings.description = title.substr(0, kDescriptionMaxChars);
        problem.settings.comments = comments.substr(0, kDescriptionMaxChars);
    };
    return vh::definecore::OpenProjectIdDialogWith(owner, std::move(content));
}

}  // namespace vh::slope
