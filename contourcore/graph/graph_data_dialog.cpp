/*
 * Shows the graph's numbers in a list and exports them as text to the clipboard or a file.
 * ShowGraphDataDialog runs GraphDataDlgProc modally; InitGraphData fills the list, and the Copy
 * and Save buttons both go through ExportGraphData, which reads the delimiter and the selection
 * from the controls at that moment. Each list row carries its item number as item data, and that
 * number is what the export functions work with. The delimiter is taken from the result settings
 * when the dialog opens and written back when it closes.
 */
#include "contourcore/graph/graph_data_dialog.h"

#include <new>
#include <string>
#include <vector>

#include "contourcore/graph/graph_data_export.h"
#include "contourcore/graph/graph_data_table.h"
#include "contourcore/graph/graph_window.h"
#include "contourcore/problem/result_settings.h"
#include "framework/core/messages.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/message_box.h"
#include "platform/base/string_table.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/window.h"

namespace vh::contourcore {
namespace {

constexpr int IDC_GRAPH_DATA_HEADING = 604;
constexpr int IDC_GRAPH_DATA_LIST = 606;
// The four delimiter buttons must keep consecutive ids in this order, because CheckRadioButton is
// given the first and the last as a range.
constexpr int IDC_DELIMIT_TAB = 800;
constexpr int IDC_DELIMIT_COMMA = 801;
constexpr int IDC_DELIMIT_SPACE = 802;
constexpr int IDC_DELIMIT_CUSTOM = 803;
constexpr int IDC_DELIMITER = 804;
constexpr int IDC_GRAPH_DATA_COPY = 805;
constexpr int IDC_GRAPH_DATA_SAVE = 806;
constexpr int IDC_SELECTED_ONLY = 807;

constexpr int kTextFilesFilter = 1351;  // "Text Files (*.txt)|*.txt|"
constexpr int kStrSaveAsTitle = 1126;   // "Save As"
constexpr int kMsgExportMemory = 1869;  // "Not enough memory available."

// Tab stops in dialog units (four to an average character): a point or node number, then columns as
// wide as "+1.0000e+000" and three characters.
constexpr int kFirstColumnUnits = 28;
constexpr int kValueColumnUnits = 60;

vh::Control* DataList(vh::Dialog& dialog) {
    return vh::GetDlgItem(&dialog, IDC_GRAPH_DATA_LIST);
}

std::vector<int> ColumnStops() {
    // One stop for each tab in a row: a point row has the axis value after its number, an all-data
    // row has two coordinates. With three value columns and all data this gives five stops: 28,
    // 88, 148, 208 and 268.
    const int columns = g_graphData.columns + (g_graphData.allData ? 2 : 1);
    std::vector<int> stops;
    for (int c = 0; c < columns; ++c) stops.push_back(kFirstColumnUnits + c * kValueColumnUnits);
    return stops;
}

void ShowDelimiter(vh::Dialog& dialog, char delimiter) {
    // Custom is the fallback for a character without a button, and for no delimiter at all, which
    // shows as Custom with an empty box.
    int button = IDC_DELIMIT_CUSTOM;
    if (delimiter == '\t') button = IDC_DELIMIT_TAB;
    if (delimiter == ',') button = IDC_DELIMIT_COMMA;
    if (delimiter == ' ') button = IDC_DELIMIT_SPACE;
    vh::CheckRadioButton(&dialog, IDC_DELIMIT_TAB, IDC_DELIMIT_CUSTOM, button);
    vh::SetDlgItemText(&dialog, IDC_DELIMITER,
                       button == IDC_DELIMIT_CUSTOM && delimiter ? std::string(1, delimiter) : std::string());
}

char ChosenDelimiter(vh::Dialog& dialog) {
    if (vh::IsDlgButtonChecked(&dialog, IDC_DELIMIT_TAB)) return '\t';
    if (vh::IsDlgButtonChecked(&dialog, IDC_DELIMIT_COMMA)) return ',';
    if (vh::IsDlgButtonChecked(&dialog, IDC_DELIMIT_SPACE)) return ' ';
    const std::string custom = vh::GetDlgItemText(&dialog, IDC_DELIMITER);
    // An empty box means no delimiter, passed on as the null character. A comma typed here is the
    // same as the Comma button, and ShowDelimiter will pick that button next time.
    return custom.empty() ? '\0' : custom[0];
}

bool InitGraphData(vh::Dialog& dialog) {
    vh::framework::CentreDialogOverView(&dialog);
    vh::Control* list = DataList(dialog);
    // The list is required, while a missing heading or delimiter box is passed over. A false
    // result makes the dialog procedure close the dialog at once.
    if (!list) return false;
    const std::vector<int> stops = ColumnStops();
    list->SetTabStops(stops);
    if (vh::Control* heading = vh::GetDlgItem(&dialog, IDC_GRAPH_DATA_HEADING)) {
        // The heading gets the same stops as the list, otherwise the titles would not stand over
        // their columns.
        heading->SetTabStops(stops);
        heading->SetText(GraphDataHeading());
    }
    // Redrawing is off while the rows go in, so that a long table is not painted again for each
    // one.
    list->SetRedraw(false);
    try {
        for (int item : GraphDataItems()) {
            const int row = list->AddString(GraphDataRowText(item));
            if (row < 0) return false;
            // Row and item differ: the first row holds item 0 when all data is shown and item 1
            // otherwise. Storing the item spares SelectedItems that distinction.
            list->SetItemData(row, item);
        }
    } catch (const std::bad_alloc&) {
        list->SetRedraw(true);
        return false;
    }
    list->SetRedraw(true);
    // ChosenDelimiter uses one character only, so no more can be typed.
    if (vh::Control* custom = vh::GetDlgItem(&dialog, IDC_DELIMITER)) custom->SetTextLimit(1);
    ShowDelimiter(dialog, g_resultSettings.graph.delimiter);
    vh::SetFocus(list);
    return true;
}

// The items the user selected, in list order.
std::vector<int> SelectedItems(vh::Dialog& dialog) {
    std::vector<int> items;
    vh::Control* list = DataList(dialog);
    if (!list) return items;
    for (int row : list->SelectedRows()) items.push_back(static_cast<int>(list->ItemData(row)));
    return items;
}

void CopyGraphData(const std::vector<std::string>& lines) {
    std::string text;
    // Every line ends in a carriage return and line feed, the last one too.
    for (const std::string& line : lines) text += line + "\r\n";
    vh::ActiveClipboard().PutText(text);
    vh::MessageBeep();
}

int SaveGraphData(vh::Dialog& dialog, const std::vector<std::string>& lines) {
    vh::framework::CommonDialogStruct file;
    if (!vh::framework::InitCommonDialogStruct(&dialog, vh::framework::kSaveTextFileDialog, file,
                                               kTextFilesFilter, 1, 0, false))
        return 0;
    file.file.title = vh::LoadResString(kStrSaveAsTitle);
    // Backing out of the file dialog ends here with 0 and no message, and nothing has been
    // written.
    if (!vh::framework::RunCommonFileDialog(file)) return 0;
    return SaveGraphDataLines(&dialog, file.file.fileName, lines);
}

int ExportGraphData(vh::Dialog& dialog, bool save) {
    const char delimiter = ChosenDelimiter(dialog);
    const bool selectedOnly = vh::IsDlgButtonChecked(&dialog, IDC_SELECTED_ONLY) != 0;
    std::vector<std::string> lines;
    try {
        const std::vector<int> selected = selectedOnly ? SelectedItems(dialog) : std::vector<int>{};
        // A null pointer asks for all items. With "selected only" checked and no row selected, the
        // pointer leads to an empty list, so only the header line is exported.
        lines = GraphDataExportLines(delimiter, selectedOnly ? &selected : nullptr);
        if (!save) {
            CopyGraphData(lines);
            return 1;
        }
    } catch (const std::bad_alloc&) {
        vh::framework::ShowResourceMessage(&dialog, kMsgExportMemory);
        return 0;
    }
    return SaveGraphData(dialog, lines);
}

}  // namespace

vh::LRESULT GraphDataDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        if (!InitGraphData(dialog)) vh::EndDialog(&dialog, IDCANCEL);
        return 0;  // the focus is on the list
    }
    if (message != WM_COMMAND) return 0;
    // WM_COMMAND packs the control id into the low word of wParam and the notification code into
    // the high word.
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case IDC_DELIMIT_CUSTOM:
            if (code == BN_CLICKED) {
                if (vh::Control* custom = vh::GetDlgItem(&dialog, IDC_DELIMITER)) {
                    vh::SetFocus(custom);
                    // Selects the whole text, so the next key typed replaces the old delimiter.
                    custom->SetEditSelection(0, -1);
                }
            }
            return 1;
        case IDC_DELIMITER:
            // Typing a delimiter chooses it.
            if (code == EN_CHANGE && !vh::IsDlgButtonChecked(&dialog, IDC_DELIMIT_CUSTOM))
                vh::CheckRadioButton(&dialog, IDC_DELIMIT_TAB, IDC_DELIMIT_CUSTOM, IDC_DELIMIT_CUSTOM);
            return 1;
        case IDC_GRAPH_DATA_LIST:
            // The column titles follow the columns when the list is scrolled sideways.
            if (code != LBN_SCROLLEDSIDEWAYS) return 0;
            if (vh::Control* heading = vh::GetDlgItem(&dialog, IDC_GRAPH_DATA_HEADING)) {
                const vh::Control* list = DataList(dialog);
                // The heading takes over the list's scroll range as well as its position, so the
                // same position means the same shift in both.
                heading->SetRange(list->RangeMin(), list->RangeMax());
                heading->SetPos(list->Pos());
            }
            return 1;
        case IDC_GRAPH_DATA_COPY:
        case IDC_GRAPH_DATA_SAVE:
            if (code == BN_CLICKED) {
                vh::SetWindowCursor(&dialog, IDC_WAIT);
                // The result is not needed: the cursor goes back to the arrow whether the export
                // succeeded or was cancelled.
                ExportGraphData(dialog, id == IDC_GRAPH_DATA_SAVE);
                vh::SetWindowCursor(&dialog, IDC_ARROW);
            }
            return 1;
        case IDCANCEL:
            // The choice is kept only when the dialog is closed this way; the close after a failed
            // InitGraphData leaves the stored delimiter alone.
            g_resultSettings.graph.delimiter = ChosenDelimiter(dialog);
            vh::EndDialog(&dialog, IDCANCEL);
            return 1;
        default:
            return 0;
    }
}

int ShowGraphDataDialog(vh::Window* owner) {
    vh::Window* graph = GraphWindow();
    // A modal dialog disables only its owner, so the graph window has to be disabled separately.
    if (graph) vh::EnableWindow(graph, false);
    const int result = vh::DialogBoxParam(IDD_GRAPH_DATA, owner, GraphDataDlgProc);
    // Asked for again, since the window may have gone or been replaced while the dialog ran.
    if ((graph = GraphWindow())) vh::EnableWindow(graph, true);
    return result;
}

}  // namespace vh::contourcore
