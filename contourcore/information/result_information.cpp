/*
 * Turns clicks in the node and element information modes into a marked node or a highlighted
 * integration-point region, and supplies the text the information dialog lists for it.
 * Registration hands the framework a dialog design, a page builder, hooks and mode tools; later
 * clicks arrive at OnClick, which passes the pointer position to the selection function of the
 * current mode. That function clears the old mark, updates g_pick and g_information, and has the
 * dialog show the item, whose title and rows come from BuildPage. Up to two further kinds of
 * object can be added by a product, and must be registered after the node and element tools, which
 * reset those slots.
 */
#include "contourcore/information/result_information.h"

#include <algorithm>
#include <utility>

#include "contourcore/fieldproduct/field_product.h"
#include "contourcore/fieldtables/result_field_tables.h"
#include "contourcore/location/element_location.h"
#include "contourcore/problem/result_problem.h"
#include "contourcore/problem/result_settings.h"
#include "contourcore/product/result_product.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/information/information_dialog.h"
#include "framework/page/page_state.h"
#include "framework/page/picking.h"
#include "framework/page/view_surface.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"

using vh::framework::g_information;
using vh::framework::InformationPage;
using vh::framework::kElementInformation;
using vh::framework::kNodeInformation;

namespace vh::contourcore {

namespace {

// Texts of the dialog and of the title of what it lists.
constexpr int kStrNodeInformation = 1413;     // "Node Information"
constexpr int kStrElementInformation = 1412;  // "Element Information"
constexpr int kStrNodeTitle = 480;            // "Node "
constexpr int kStrElementTitle = 490;         // "Element "
constexpr int kStrGaussPointTitle = 491;      // ", Gauss Pt. "
constexpr int kStrStep = 1618;                // ", Step "
constexpr int kStrInitialStep = 1619;         // ", Initial Step "
constexpr int kStrInitialState = 1281;        // "    (init)"
constexpr int kStrSteadyState = 1300;         // "Steady-State"
constexpr int kPromptNodeInformation = 1410;
constexpr int kPromptElementInformation = 1411;
constexpr int kHelpNodeInformation = 31403;
constexpr int kHelpElementInformation = 31404;
constexpr int kListTabStop = 95;

// Half the side of the box that marks a node, in view units, with room for the pen: the largest the
// drawing makes at any zoom.
constexpr int kNodeMarkReach = 20;

// The current pick, shared by the selection, clearing and page-building functions. The marks
// themselves live in the problem's tables, so an index here has to be checked against those tables
// before it is used.
ResultInformationPick g_pick;

// The product's kinds in the dialog's third and fourth places.
struct FurtherKinds {
    // Slot 0 belongs to kEdgeInformation and slot 1 to kFurtherInformation. A mode of 0 means that
    // the slot is free.
    ResultInformationKind kinds[2];
};
FurtherKinds g_further;

// Gives null for the node and element kinds and for a free slot, so callers can test for a
// registered kind and its optional callback in one condition.
ResultInformationKind* FurtherKind(int kind) {
    if (kind != vh::framework::kEdgeInformation && kind != vh::framework::kFurtherInformation) return nullptr;
    // The subtraction relies on the two kind constants being consecutive, with kEdgeInformation
    // first.
    ResultInformationKind& further = g_further.kinds[kind - vh::framework::kEdgeInformation];
    return further.mode != 0 ? &further : nullptr;
}

ResultProblem& Problem() {
    return g_resultProblem;
}

// The sign is tested before the cast, since -1 turned into size_t would become a huge number.
bool NodeInTable(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < Problem().nodes.size();
}

bool ElementInTable(int index) {
    return index >= 0 && static_cast<std::size_t>(index) < Problem().elements.size();
}

// Repaints the view pixels of a box of view units, grown by two pixels for the pen.
void RepaintViewBox(vh::Rect box) {
    if (!vh::framework::g_viewWindow) return;
    // The conversion can turn an axis over, leaving top below bottom. The edges are put in order
    // first, because growing an inverted box by two pixels would shrink it instead.
    vh::Rect device = vh::framework::ViewConversionDc(true)->LPtoDP(box);
    if (device.left > device.right) std::swap(device.left, device.right);
    if (device.top > device.bottom) std::swap(device.top, device.bottom);
    const vh::Rect grown{device.left - 2, device.top - 2, device.right + 2, device.bottom + 2};
    vh::InvalidateRect(vh::framework::g_viewWindow, &grown);
}

void RepaintNodeMark(const ResultNode& node) {
    const vh::Point p = vh::framework::WorldToPage(node.x, node.y, 1);
    // The extra 1 is there because the right and bottom edges of a rectangle are exclusive. A node
    // at x 100 gives the span 80 to 121, which covers the units 80 through 120.
    RepaintViewBox(vh::Rect{p.x - kNodeMarkReach, p.y - kNodeMarkReach, p.x + kNodeMarkReach + 1,
                            p.y + kNodeMarkReach + 1});
}

// The box around the element's corners.
void RepaintElement(const ResultElement& element) {
    const std::vector<ResultNode>& nodes = Problem().nodes;
    bool any = false;
    vh::Rect box;
    for (int i = 0; i < 4; ++i) {
        // Element corners hold node numbers counted from 1, so number 5 is nodes[4]. Corners
        // without a number, beyond the table or naming an unused entry are left out of the box.
        const int number = element.nodes[i];
        if (number < 1 || static_cast<std::size_t>(number) > nodes.size() || nodes[number - 1].number == 0)
            continue;
        const vh::Point p = vh::framework::WorldToPage(nodes[number - 1].x, nodes[number - 1].y, 1);
        // The first usable corner starts the box. Starting from a zero rectangle would stretch the
        // box to the origin whenever the element lies away from it.
        if (!any) {
            box = vh::Rect{p.x, p.y, p.x, p.y};
            any = true;
        }
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    // With no usable corner there is no box, and nothing is repainted.
    if (any) RepaintViewBox(box);
}

// The nodes' view positions, which the nearest-node search measures on, for the view as it is now.
void RefreshNodePagePositions() {
    // The mapping is set up once for the whole loop instead of once for each node.
    const vh::framework::WorldToPageMapping toPage(1);
    for (ResultNode& node : Problem().nodes) {
        // Entries numbered 0 are unused places in the table and keep whatever position they had.
        if (node.number == 0) continue;
        const vh::Point p = toPage(node.x, node.y);
        node.pageX = p.x;
        node.pageY = p.y;
    }
}

void ClearNodeMark() {
    // The pick is forgotten before the index is checked, so a stale index from a larger table is
    // dropped as well.
    const int index = g_pick.node;
    g_pick.node = -1;
    if (!NodeInTable(index)) return;
    ResultNode& node = Problem().nodes[index];
    // Returning when the mark is already off saves a repaint.
    if (!node.graphMark) return;
    node.graphMark = 0;
    RepaintNodeMark(node);
}

void ClearElementHighlight() {
    // Index and region are copied before the pick is reset, because both are still needed to find
    // the flag to clear.
    const int index = g_pick.element;
    const int region = g_pick.region;
    g_pick.element = -1;
    g_pick.region = 0;
    g_pick.point = 0;
    if (!ElementInTable(index)) return;
    std::vector<ElementHighlightRecord>& highlights = FieldOf(Problem()).regionHighlights;
    // Regions count from 1 and the record has flags for nine, so region 5 is regionHighlighted[4].
    // The size test covers a highlight table shorter than the element table.
    if (static_cast<std::size_t>(index) < highlights.size() && region >= 1 && region <= 9)
        highlights[index].regionHighlighted[region - 1] = 0;
    RepaintElement(Problem().elements[index]);
}

// The marks every node and region may still carry as a view starts, from the graph's node picking or an
// earlier view.
void ClearAllMarks(int kind) {
    // Noted across the whole sweep so that the view is repainted once at the end, and not at all
    // when nothing was marked.
    bool any = false;
    if (kind == kNodeInformation) {
        for (ResultNode& node : Problem().nodes) {
            any = any || node.graphMark != 0;
            node.graphMark = 0;
        }
        g_pick.node = -1;
    } else if (kind == kElementInformation) {
        for (ElementHighlightRecord& record : FieldOf(Problem()).regionHighlights) {
            for (std::uint8_t& flag : record.regionHighlighted) {
                any = any || flag != 0;
                flag = 0;
            }
        }
        g_pick.element = -1;
        g_pick.region = g_pick.point = 0;
    } else if (const ResultInformationKind* further = FurtherKind(kind); further && further->clearMarks) {
        // A further kind repaints its own marks: the flag stays false on this path, so the repaint
        // below is skipped.
        further->clearMarks();
    }
    if (any) vh::framework::RepaintView();
}

int ObjectCount(int kind) {
    // This is the table size, so unused entries numbered 0 are counted too and object indices stay
    // equal to table indices.
    if (kind == kNodeInformation) return static_cast<int>(Problem().nodes.size());
    if (kind == kElementInformation) return static_cast<int>(Problem().elements.size());
    if (const ResultInformationKind* further = FurtherKind(kind); further && further->objectCount)
        return further->objectCount();
    return 0;
}

void EndShowing(int kind) {
    if (kind == kNodeInformation) {
        // Mode 0 ignores the coordinates, so the zeros are only placeholders.
        ShowResultNodeInformationAt(0, 0, 0);
    } else if (kind == kElementInformation) {
        SelectInformationItem(0, 0, 0);
    } else if (const ResultInformationKind* further = FurtherKind(kind); further && further->endShowing) {
        further->endShowing();
    }
}

// Indices count from 0 but titles from 1: node index 4 at step 7 gives "Node 5, Step 7". An
// element page also names the integration point, as in "Element 3, Gauss Pt. 2, Step 7".
InformationPage BuildPage(int kind, int index) {
    InformationPage page;
    FieldResultProductTraits& product = ActiveFieldProductTraits();
    if (kind == kNodeInformation) {
        page.title = vh::LoadResString(kStrNodeTitle) + vh::Format("%d", index + 1);
        AppendStepToTitle(page.title);
        page.rows = product.NodeInformationRows(index);
    } else if (kind == kElementInformation) {
        // The point is the one picked in this element; the view lists no other.
        const int point = g_pick.element == index ? g_pick.point : 0;
        page.title = vh::LoadResString(kStrElementTitle) + vh::Format("%d", index + 1) +
                     vh::LoadResString(kStrGaussPointTitle) + vh::Format("%d", point);
        AppendStepToTitle(page.title);
        // With no point picked in this element, the page keeps its title and has no rows.
        if (point > 0) page.rows = product.ElementInformationRows(index, point);
    } else if (const ResultInformationKind* further = FurtherKind(kind); further && further->page) {
        // The further kind's callback fills title and rows itself, so the step is not appended for
        // it here.
        further->page(index, page.title, page.rows);
    }
    return page;
}

void OnClick(unsigned) {
    const double x = vh::framework::g_pointerWorldRaw[0];
    const double y = vh::framework::g_pointerWorldRaw[1];
    // The modes are read from the active design at each click, so they follow whatever numbers the
    // product registered.
    const vh::framework::InformationDialogDesign& design = vh::framework::ActiveInformationDialogDesign();
    if (vh::framework::g_currentMode == design.kinds[kNodeInformation].mode) {
        ShowResultNodeInformationAt(1, x, y);
    } else if (vh::framework::g_currentMode == design.kinds[kElementInformation].mode) {
        SelectInformationItem(1, x, y);
    }
}

}  // namespace

const ResultInformationPick& CurrentInformationPick() {
    return g_pick;
}

void ResetInformationPick() {
    g_pick = ResultInformationPick{};
}

int ShowResultNodeInformationAt(int mode, double x, double y) {
    int index = -1;
    if (mode) {
        // The search measures on stored view positions, which go out of date when the view
        // changes, so they are renewed for each click.
        RefreshNodePagePositions();
        index = vh::framework::FindNearestNode(Problem().nodes, x, y);
        // Leaving before the old mark is cleared is what keeps the previous node marked after a
        // click that hits none.
        if (index < 0) return 1;
    }
    ClearNodeMark();
    if (!mode) {
        g_information.feedbackShown = false;
        return 1;
    }
    vh::framework::ShowInInformationDialog(kNodeInformation, index);
    ResultNode& node = Problem().nodes[index];
    node.graphMark = 1;
    g_pick.node = index;
    g_information.shown[kNodeInformation] = index;
    g_information.feedbackShown = true;
    RepaintNodeMark(node);
    return 1;
}

int SelectInformationItem(int mode, double x, double y) {
    ResultProblem& p = Problem();
    // A pick left from a larger element table is dropped before anything uses it as an index.
    if (!ElementInTable(g_pick.element)) g_pick.element = -1;
    int element = -1;
    int region = 0;
    int point = 0;
    if (mode) {
        // Element, region and point are all settled before the old highlight is touched, so a miss
        // at any stage leaves the view as it was.
        element = FindElementAtPoint(x, y, p.elements, p.nodes);
        if (element < 0 || static_cast<std::size_t>(element) >= FieldOf(p).regionOutlines.size()) return 1;
        region = FindGaussRegionAtPoint(p.elements[element], FieldOf(p).regionOutlines[element],
                                        static_cast<float>(x), static_cast<float>(y));
        if (region == 0) return 1;
        // The region's place in the element and the number of its integration point can differ, so
        // the region is kept for the highlight and the point for the listing.
        point = MapGaussPointNumber(p.elements[element].integrationOrder, region);
        if (point == 0) return 1;
    }
    ClearElementHighlight();
    if (!mode) {
        g_information.feedbackShown = false;
        return 1;
    }
    // The values are loaded while the pick is still empty. On failure no element is recorded as
    // picked and the dialog is not asked to show one.
    if (!ActiveFieldProductTraits().LoadInformationPointValues(element)) return 0;
    // The dialog lists the point picked: it is known before the dialog asks.
    g_pick.element = element;
    g_pick.region = region;
    g_pick.point = point;
    vh::framework::ShowInInformationDialog(kElementInformation, element);
    // Checked apart from the outline table above, since the two tables need not have the same
    // length.
    if (static_cast<std::size_t>(element) < FieldOf(p).regionHighlights.size() && region <= 9)
        FieldOf(p).regionHighlights[element].regionHighlighted[region - 1] = 1;
    g_information.shown[kElementInformation] = element;
    g_information.feedbackShown = true;
    RepaintElement(p.elements[element]);
    return 1;
}

void AppendStepToTitle(std::string& text) {
    const std::vector<StepFileRecord>& steps = Problem().steps;
    // Without steps front() would be undefined behaviour, so the title is left alone.
    if (steps.empty()) return;
    const int step = steps.front().stepNumber;
    // Values shown relative to a reference step name it first.
    const std::int32_t reference = Problem().referenceStep;
    // The special step values are compared first; only ordinary positive numbers are printed. A
    // zero that is not one of them adds nothing.
    if (reference == kStepInitialState) {
        text += vh::LoadResString(kStrInitialStep) + vh::LoadResString(kStrInitialState);
    } else if (reference > 0) {
        text += vh::LoadResString(kStrInitialStep) + vh::Format("%d", reference);
    }
    if (step == kStepInitialState) {
        text += vh::LoadResString(kStrStep) + vh::LoadResString(kStrInitialState);
    } else if (step == kStepSteadyState) {
        // The separator is written out here because this string lacks the leading comma that the
        // other step texts carry.
        text += ", " + vh::LoadResString(kStrSteadyState);
    } else if (step > 0) {
        text += vh::LoadResString(kStrStep) + vh::Format("%d", step);
    }
}

void ChooseInformationView(int mode) {
    const vh::framework::InformationDialogDesign& design = vh::framework::ActiveInformationDialogDesign();
    static const int kNodesShown[] = {kResultViewNodes};
    const bool nodes = mode == design.kinds[kNodeInformation].mode;
    // A false result means that the mode did not start, as when the same command ends the running
    // view, so no dialog may open.
    if (!vh::framework::ChooseToolMode(mode, nodes ? kNodesShown : nullptr, nodes ? 1 : 0)) return;
    vh::framework::OpenInformationDialog(vh::framework::g_viewWindow, mode);
    const int kind = vh::framework::InformationKindOfMode(mode);
    // Such a kind needs no click to choose an object, so its first one is shown straight away.
    if (const ResultInformationKind* further = FurtherKind(kind); further && further->listedAtOnce)
        vh::framework::ShowInInformationDialog(kind, 0);
}

void RegisterResultInformationTools(int nodeMode, int elementMode) {
    vh::framework::InformationDialogDesign design;
    design.templateId = IDD_RESULT_INFORMATION;
    design.list = IDC_RESULT_INFO_LIST;
    design.title = IDC_RESULT_INFO_TITLE;
    design.copy = IDC_RESULT_INFO_COPY;
    design.print = IDC_RESULT_INFO_PRINT;
    design.done = IDC_RESULT_INFO_DONE;
    design.firstShowCommand = kCmdShowResultNode;
    design.listTabStop = kListTabStop;
    design.kinds[kNodeInformation] = {nodeMode, kStrNodeInformation, kStrNodeTitle, kHelpNodeInformation};
    design.kinds[kElementInformation] = {elementMode, kStrElementInformation, kStrElementTitle,
                                         kHelpElementInformation};
    // Emptied together with g_further below, so the dialog design and the callbacks agree that no
    // further kind exists.
    design.kinds[vh::framework::kEdgeInformation] = {};
    design.kinds[vh::framework::kFurtherInformation] = {};
    g_further = FurtherKinds{};
    vh::framework::SetInformationDialogDesign(design);
    vh::framework::SetInformationPageBuilder(BuildPage);
    vh::framework::SetInformationToolHooks({ObjectCount, ClearAllMarks, EndShowing});
    ResetInformationPick();

    const std::pair<int, int> modes[] = {{nodeMode, kPromptNodeInformation},
                                         {elementMode, kPromptElementInformation}};
    for (const auto& [mode, prompt] : modes) {
        vh::framework::ModeTool tool;
        tool.promptId = prompt;
        tool.cursor = IDC_CROSS;
        tool.buttonDown = OnClick;
        // Leaving the mode closes the dialog, so it does not stay open without the tool that feeds
        // it.
        tool.end = [] {
            vh::framework::CloseInformationDialog();
            return false;
        };
        vh::framework::RegisterModeTool(mode, std::move(tool));
    }
}

void RegisterFurtherInformationKind(int kind, ResultInformationKind further) {
    if (kind != vh::framework::kEdgeInformation && kind != vh::framework::kFurtherInformation) return;
    // Works on a copy of the active design and changes one entry, which keeps the node and element
    // kinds and the other further kind.
    vh::framework::InformationDialogDesign design = vh::framework::ActiveInformationDialogDesign();
    design.kinds[kind] = {further.mode, further.caption, further.title, further.help};
    vh::framework::SetInformationDialogDesign(design);
    vh::framework::ModeTool tool = further.tool;
    // The product's handler is captured by copy before the wrapper replaces it. It may be empty,
    // and calling an empty std::function would throw.
    tool.end = [own = further.tool.end] {
        if (own) own();
        vh::framework::CloseInformationDialog();
        return false;
    };
    vh::framework::RegisterModeTool(further.mode, std::move(tool));
    // The move comes last because it empties the argument, whose mode and tool are still read
    // above.
    g_further.kinds[kind - vh::framework::kEdgeInformation] = std::move(further);
}

}  // namespace vh::contourcore
