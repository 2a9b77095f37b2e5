#pragma once
// View / Node Information and View / Element Information of the CONTOUR programs: a click marks the
// nearest node, or highlights the integration-point region of an element under the pointer, and the View
// Information dialog (2042) lists the loaded step's results there. The drawing shows the marks: a marked
// node has its graphMark set (the same mark the graph's node picking uses), a highlighted region its byte
// in the element's ElementHighlightRecord; these functions set them and repaint the area they change.
#include <functional>
#include <string>
#include <vector>

#include "contourcore/fieldtables/field_records.h"
#include "framework/app/mode_tools.h"

namespace vh::contourcore {

// The dialog's template, controls and the commands the view sends it.
constexpr int IDD_RESULT_INFORMATION = 2042;
constexpr int IDC_RESULT_INFO_TITLE = 640;
constexpr int IDC_RESULT_INFO_LIST = 691;
constexpr int IDC_RESULT_INFO_COPY = 805;
constexpr int IDC_RESULT_INFO_PRINT = 830;
constexpr int IDC_RESULT_INFO_DONE = 2;
constexpr int kCmdShowResultNode = 831;     // lParam: the node index
constexpr int kCmdShowResultElement = 832;  // lParam: the element index; the point is the one picked

// What the views show: the marked node, the highlighted element with its region and integration point
// (indices from 0, -1 for none; region and point from 1).
struct ResultInformationPick {
    int node = -1;
    int element = -1;
    int region = 0;
    int point = 0;
};
const ResultInformationPick& CurrentInformationPick();
void ResetInformationPick();

// With mode 1 the node nearest the world point (within the pick radius) is marked and listed instead of
// the one before; a point near no node changes nothing. Mode 0 removes the mark. Returns 1.
int ShowResultNodeInformationAt(int mode, double x, double y);

// With mode 1 the integration-point region of the element under the world point is highlighted instead of
// the one before and its point's results listed; a point in no element, or in no region, changes nothing.
// Mode 0 removes the highlight. 1, or 0 when the element's integration-point values cannot be read (after
// the product's message; the highlight is then off).
int SelectInformationItem(int mode, double x, double y);

// Appends the step the information is of, after the first selected step: ", Step     (init)",
// ", Steady-State", ", Step 7"; nothing without a step. A reference step the values are measured from
// comes first: ", Initial Step     (init), Step 7", ", Initial Step 3, Step 7".
void AppendStepToTitle(std::string& text);

// View / Node Information and View / Element Information, by the mode each starts: chosen again, the
// view ends; otherwise the mode starts (the node view with the nodes shown) and the dialog opens.
void ChooseInformationView(int mode);

// The tools of the node and element information modes with their prompts, and the dialog's design, texts
// and hooks. Forgets the further kinds registered before.
void RegisterResultInformationTools(int nodeMode, int elementMode);

// A kind of object a product's View Information lists beside nodes and elements, in the dialog's third or
// fourth kind (framework's kEdgeInformation, kFurtherInformation): its mode, the strings of its caption and
// of the title shown before an object is, its help topic, its tool (the
// prompt, cursor and mouse handlers; its end runs before the dialog closes), the rows of what it shows, how
// many objects it has (0: nothing to list), and the marks it clears as the dialog opens and as it closes.
// With listedAtOnce the dialog lists object 0 as it opens.
struct ResultInformationKind {
    int mode = 0;
    int caption = 0;
    int title = 0;
    int help = 0;
    vh::framework::ModeTool tool;
    std::function<void(int index, std::string& title, std::vector<std::string>& rows)> page;
    std::function<int()> objectCount;
    std::function<void()> clearMarks;
    std::function<void()> endShowing;
    bool listedAtOnce = false;
};
void RegisterFurtherInformationKind(int kind, ResultInformationKind further);

}  // namespace vh::contourcore
