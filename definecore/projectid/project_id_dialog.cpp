/*
 * Shows the project's title and comments for editing beside a list of settings, and can store,
 * copy or print them. The data come in as a ProjectIdContent, whose store callback takes the
 * edited texts back. The dialog is created modeless but acts modally: opening it disables the
 * frame, and OK, Cancel and closing the window go through CloseProjectId to enable it again. Copy
 * and Print share BuildProjectIdText, which reads the controls and so includes edits not yet
 * stored.
 */
#include "definecore/projectid/project_id_dialog.h"

#include <new>
#include <utility>

#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/core/data_file_path.h"
#include "framework/listoutput/list_output.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/clipboard.h"

namespace vh::definecore {

namespace {

constexpr int kStrUntitled = 1049;
constexpr int kStrFirstCaption = 1800;  // "File Name" ... "Analysis View"
constexpr int kStrSteadyState = 1840;
constexpr int kStrTransient = 1841;
constexpr int kStrTwoDimensional = 1842;
constexpr int kStrAxisymmetric = 1843;
constexpr int kStrPlan = 1844;
constexpr int kStrConsolidation = 1845;
constexpr int kStrDensityDependent = 1846;
constexpr int kSettingsTabStop = 110;

// A kind other than 360, 361 or 362 gets the density-dependent name, so an unexpected value is
// shown under that name too.
int KindNameId(int kind) {
    switch (kind) {
        case 360:
            return kStrSteadyState;
        case 361:
            return kStrTransient;
        case 362:
            return kStrConsolidation;
        default:
            return kStrDensityDependent;
    }
}

// Values other than 363 and 364 are shown as the plan view.
int ViewNameId(int view) {
    switch (view) {
        case 363:
            return kStrTwoDimensional;
        case 364:
            return kStrAxisymmetric;
        default:
            return kStrPlan;
    }
}

std::string FileNameShown() {
    const std::string& path = vh::framework::g_dataFilePath;
    if (path.empty()) return vh::LoadResString(kStrUntitled);
    // Both separators count: a path "data/run\a.dat" gives "a.dat", and a path without either is
    // shown whole.
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void InitProjectId(vh::Dialog& dialog, const ProjectIdContent& content) {
    vh::framework::CentreDialogOverView(&dialog);
    const std::pair<int, const std::string*> fields[] = {{IDC_PROJECT_TITLE, &content.title},
                                                         {IDC_PROJECT_COMMENTS, &content.comments}};
    for (const auto& [id, text] : fields) {
        vh::Control* edit = vh::GetDlgItem(&dialog, id);
        edit->SetTextLimit(kProjectTextMaxChars);
        edit->SetText(*text);
        edit->SetEditSelection(0, 0);
    }
    vh::Control* list = vh::GetDlgItem(&dialog, IDC_PROJECT_SETTINGS);
    // Lines up the values, which follow a tab in their rows.
    list->SetTabStops({kSettingsTabStop});
    list->SetRedraw(false);
    for (const std::string& row : content.rows) list->AddString(row);
    list->SetTopIndex(0);
    list->SetRedraw(true);
}

// The frame takes input again and the view the focus.
void CloseProjectId(vh::Dialog& dialog) {
    // The global is cleared only if it still names this dialog, so another dialog's entry
    // survives.
    if (g_modelessDialog == &dialog) g_modelessDialog = nullptr;
    if (g_frameWindow) vh::EnableWindow(g_frameWindow, true);
    if (g_viewWindow) vh::SetFocus(g_viewWindow);
    vh::EndDialog(&dialog, 0);
}

// The texts are read from the controls before CloseProjectId ends the dialog. The problem counts
// as modified after OK even when neither text changed.
void StoreProjectId(vh::Dialog& dialog, const ProjectIdContent& content) {
    content.store(vh::GetDlgItemText(&dialog, IDC_PROJECT_TITLE),
                  vh::GetDlgItemText(&dialog, IDC_PROJECT_COMMENTS));
    g_modified = 1;
    CloseProjectId(dialog);
    RepaintView();
}

void CopyProjectId(vh::Dialog& dialog) {
    std::string text;
    // When the text could not be built, the clipboard is not touched.
    if (!BuildProjectIdText(&dialog, text)) return;
    vh::ActiveClipboard().PutText(text);
    vh::MessageBeep();
}

void PrintProjectId(vh::Dialog& dialog) {
    std::string text;
    if (BuildProjectIdText(&dialog, text)) PrintTextBlock(text);
}

vh::LRESULT ProjectIdContentProc(vh::Dialog& dialog, const ProjectIdContent& content, unsigned message,
                                 vh::WPARAM wParam) {
    if (message == WM_INITDIALOG) {
        InitProjectId(dialog, content);
        return 1;
    }
    // Closing the window drops the edits, as Cancel does.
    if (message == WM_CLOSE) {
        CloseProjectId(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            StoreProjectId(dialog, content);
            return 1;
        case IDCANCEL:
            CloseProjectId(dialog);
            return 1;
        case IDC_PROJECT_COPY:
            CopyProjectId(dialog);
            return 1;
        case IDC_PROJECT_PRINT:
            PrintProjectId(dialog);
            return 1;
        default:
            return 0;
    }
}

}  // namespace

std::vector<std::string> ProjectSettingsRows(const AnalysisNames& analysis) {
    // The order must match the caption strings, which are numbered consecutively from 1800: i = 3
    // pairs caption 1803 with the kind's name.
    const std::string values[] = {
        FileNameShown(), g_problem.project.lastSavedDate, g_problem.project.lastSavedTime,
        vh::LoadResString(KindNameId(analysis.kind)), vh::LoadResString(ViewNameId(analysis.view))};
    std::vector<std::string> rows;
    for (int i = 0; i < 5; ++i) rows.push_back(vh::LoadResString(kStrFirstCaption + i) + "\t" + values[i]);
    return rows;
}

// Returns 1 with the text, or 0 after reporting a memory shortage, with the text emptied so that
// no partial copy is used. An empty title or comment adds no line, while each settings row ends
// with a line break.
int BuildProjectIdText(vh::Window* dialog, std::string& text) {
    text.clear();
    try {
        for (int id : {IDC_PROJECT_TITLE, IDC_PROJECT_COMMENTS}) {
            const std::string field = vh::GetDlgItemText(dialog, id);
            if (!field.empty()) text += field + "\r\n";
        }
        if (const vh::Control* list = vh::GetDlgItem(dialog, IDC_PROJECT_SETTINGS))
            for (int r = 0; r < list->Count(); ++r) text += list->RowText(r) + "\r\n";
    } catch (const std::bad_alloc&) {
        text.clear();
        ReportNotEnoughMemory();
        return 0;
    }
    return 1;
}

ProjectIdContent SharedProjectIdContent(const AnalysisNames& analysis) {
    ProjectIdContent content;
    content.title = g_problem.project.title;
    content.comments = g_problem.project.comments;
    content.rows = ProjectSettingsRows(analysis);
    // The title and comments above are copies, so edits reach the problem through this call, whose
    // setters cut them to the project's limit.
    content.store = [](const std::string& title, const std::string& comments) {
        SetProjectTitle(title);
        SetProjectComments(comments);
    };
    return content;
}

vh::Dialog* OpenProjectIdDialog(vh::Window* owner, const AnalysisNames& analysis) {
    return OpenProjectIdDialogWith(owner, SharedProjectIdContent(analysis));
}

vh::Dialog* OpenProjectIdDialogWith(vh::Window* owner, ProjectIdContent content) {
    // The procedure takes the content over, so the texts, rows and store callback outlive this
    // function.
    vh::Dialog* dialog = vh::CreateDialogParam(
        IDD_PROJECT_ID, owner,
        [content = std::move(content)](vh::Dialog& d, unsigned m, vh::WPARAM w, vh::LPARAM) {
            return ProjectIdContentProc(d, content, m, w);
        });
    // Returning here leaves the frame enabled; disabling it before this test would lock the
    // program with no dialog to enable it again.
    if (!dialog) return nullptr;
    // It acts modally: nothing else of the program takes input while it is open. The frame is disabled
    // first, as the frame takes the tool dialog along when it changes.
    if (g_frameWindow) vh::EnableWindow(g_frameWindow, false);
    g_modelessDialog = dialog;
    return dialog;
}

}  // namespace vh::definecore
