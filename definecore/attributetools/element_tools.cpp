/*
 * Lets the user set element properties or infinite elements by clicking or dragging in the view
 * while a modeless dialog holds the values. Choosing a tool enters its mode and opens its dialog;
 * the press records the start in g_dragStartWorld, moves stretch the rectangle band, and the
 * release turns both ends into an ElementGesture that is applied. The property dialog is read at
 * the release, while the infinite elements dialog writes each change into its settings at once.
 * Cancel ends the mode, and the end handler is where the dialog is closed.
 */
#include "definecore/attributetools/element_tools.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "definecore/app/define_view_flags.h"
#include "definecore/attributetools/tool_dialog.h"
#include "definecore/meshattributes/element_gestures.h"
#include "definecore/meshattributes/element_properties.h"
#include "definecore/meshattributes/infinite_element_orientation.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/mode_tools.h"
#include "framework/app/view_mouse.h"
#include "framework/core/messages.h"
#include "framework/dialogs/dialog_fields.h"
#include "framework/dialogs/field_validation.h"
#include "framework/page/page_state.h"
#include "framework/page/rubber_band.h"
#include "framework/zoomdialogs/dialog_placement.h"
#include "platform/base/format.h"
#include "platform/base/string_table.h"
#include "platform/ui/window.h"

using namespace vh::framework;

namespace vh::definecore {

namespace {

constexpr int kMaterialList = 229;
constexpr int kTriangleOrderList = 230;
constexpr int kQuadrilateralOrderList = 231;
constexpr int kApplyMaterial = 1042;
constexpr int kApplyTriangleOrder = 1043;
constexpr int kApplyQuadrilateralOrder = 1044;
constexpr int kApplyThickness = 1045;
constexpr int kThicknessField = 1049;
constexpr int kXInfinityList = 602;
constexpr int kYInfinityList = 603;
constexpr int kResetPoleBox = 604;
constexpr int kInfinityNameFirst = 420;
constexpr int kInfinityChoices = 3;
constexpr int kMsgNoMaterials = 1161;
constexpr int kMsgNotRealAboveZero = 1052;
constexpr int kPromptElementProperties = 1187;
constexpr int kPromptInfiniteElements = 1183;
constexpr int kBandPen = 5;

vh::Control* Item(vh::Window* dialog, int id) {
    return vh::GetDlgItem(dialog, id);
}

// Reads the number from the text of the selected row; atoi skips the padding, so "  7" gives 7. A
// missing list or no selection gives 0.
int SelectedNumber(vh::Window* dialog, int id) {
    vh::Control* list = Item(dialog, id);
    if (!list || list->CurSel() < 0) return 0;
    return std::atoi(list->RowText(list->CurSel()).c_str());
}

// Fills the list with the texts and selects the one showing `number`, else the row `fallback`.
void FillNumberList(vh::Window* dialog, int id, const std::vector<std::string>& rows,
                    const std::string& shown, int fallback) {
    vh::Control* list = Item(dialog, id);
    if (!list) return;
    list->ResetContent();
    for (const std::string& row : rows) list->AddString(row);
    // The match is on the whole text, so the rows and the shown text must be made with the same
    // format: "%3d" gives "  7" in both places for material 7.
    const int row = list->FindStringExact(shown);
    list->SetCurSel(row >= 0 ? row : fallback);
}

bool AnyMaterial() {
    return !MaterialNumbers().empty();
}

void FocusDialog() {
    if (g_modelessDialog) vh::SetFocus(g_modelessDialog);
}

void InitElementPropertiesDialog(vh::Dialog& dialog) {
    PlaceDialogAtViewRight(&dialog);
    const ElementPropertySettings& s = g_elementPropertySettings;
    std::vector<std::string> materials;
    for (const int number : MaterialNumbers()) materials.push_back(vh::Format("%3d", number));
    FillNumberList(&dialog, kMaterialList, materials, vh::Format("%3d", s.material), 0);
    // With a stored order of 0, "0" matches neither row and row 1, the "3", is selected; the
    // quadrilateral list falls back to row 0, the "4".
    FillNumberList(&dialog, kTriangleOrderList, {"1", "3"}, vh::Format("%d", s.triangleOrder), 1);
    FillNumberList(&dialog, kQuadrilateralOrderList, {"4", "9"}, vh::Format("%d", s.quadrilateralOrder), 0);
    SetDlgItemFloat(&dialog, kThicknessField, "%11.4e", s.thickness);
    vh::CheckDlgButton(&dialog, kApplyMaterial, s.applyMaterial ? 1 : 0);
    vh::CheckDlgButton(&dialog, kApplyTriangleOrder, s.applyTriangleOrder ? 1 : 0);
    vh::CheckDlgButton(&dialog, kApplyQuadrilateralOrder, s.applyQuadrilateralOrder ? 1 : 0);
    vh::CheckDlgButton(&dialog, kApplyThickness, s.applyThickness ? 1 : 0);
    if (vh::Control* list = Item(&dialog, kMaterialList)) vh::SetFocus(list);
}

// Brings the pole box and the two lists in line with the current pole and settings. Without a pole
// the setting is dropped along with the check mark, since leaving it on would keep the lists
// disabled and make the next press call MovePole.
void ShowResetPoleState(vh::Window* dialog) {
    const bool exists = PoleExists();
    vh::EnableDlgItem(dialog, kResetPoleBox, exists);
    if (!exists) {
        vh::CheckDlgButton(dialog, kResetPoleBox, 0);
        g_infiniteElementSettings.resetPole = false;
    }
    const bool lists = !g_infiniteElementSettings.resetPole;
    vh::EnableDlgItem(dialog, kXInfinityList, lists);
    vh::EnableDlgItem(dialog, kYInfinityList, lists);
}

void InitInfiniteElementsDialog(vh::Dialog& dialog) {
    PlaceDialogAtViewRight(&dialog);
    std::vector<std::string> names;
    // The names come from consecutive string ids, 420 to 422, and the row order is the value
    // stored in xChoice and yChoice. Both choices must stay from 0 to 2, because they index names
    // below.
    for (int i = 0; i < kInfinityChoices; ++i) names.push_back(vh::LoadResString(kInfinityNameFirst + i));
    FillNumberList(&dialog, kXInfinityList, names,
                   names[static_cast<std::size_t>(g_infiniteElementSettings.xChoice)], 0);
    FillNumberList(&dialog, kYInfinityList, names,
                   names[static_cast<std::size_t>(g_infiniteElementSettings.yChoice)], 0);
    vh::CheckDlgButton(&dialog, kResetPoleBox, PoleExists() && g_infiniteElementSettings.resetPole ? 1 : 0);
    ShowResetPoleState(&dialog);
}

// The gesture from the press (g_dragStartWorld) to the pointer: a rectangle when the two lie more than
// 2 mm apart on the page, whose band is then erased.
ElementGesture TakeGesture() {
    ElementGesture g;
    g.pressX = g_dragStartWorld[0];
    g.pressY = g_dragStartWorld[1];
    g.releaseX = g_pointerWorldRaw[0];
    g.releaseY = g_pointerWorldRaw[1];
    // Both ends are compared on the page, and one axis beyond the tolerance is enough: a long flat
    // drag is a rectangle, while a difference equal to the tolerance is still a click.
    const vh::Point press = WorldToPage(g_dragStartWorld[0], g_dragStartWorld[1], 1);
    const vh::Point release = RawPointerPage();
    g.rectangle = std::abs(press.x - release.x) > kClickTolerancePage ||
                  std::abs(press.y - release.y) > kClickTolerancePage;
    EraseBand(kBandPen, kBandRectangle);
    return g;
}

void StartDrag() {
    g_dragStartWorld[0] = static_cast<float>(g_pointerWorldRaw[0]);
    g_dragStartWorld[1] = static_cast<float>(g_pointerWorldRaw[1]);
    StartBandAt(RawPointerPage());
}

// The gesture is taken first so that the band is erased even when the dialog refuses the thickness
// and nothing is applied. The fields are read here, not as they are typed; without a dialog the
// settings already stored are used. A result of 0 needs no repaint.
void ApplyPropertiesOnRelease() {
    const ElementGesture gesture = TakeGesture();
    if (g_modelessDialog && !ReadElementPropertySettings(g_modelessDialog)) return;
    if (ApplyElementPropertiesGesture(gesture) > 0) RepaintView();
    FocusDialog();
}

void SelectInfiniteOnRelease() {
    // With the pole box checked the press started no drag, so g_dragStartWorld does not hold its
    // position and must not be made into a gesture.
    if (g_infiniteElementSettings.resetPole) return;
    const ElementGesture gesture = TakeGesture();
    if (SelectInfiniteElementsGesture(gesture) > 0) {
        // Looks again for a pole after the selection, so that the box can be used as soon as there
        // is one.
        if (g_modelessDialog) ShowResetPoleState(g_modelessDialog);
        RepaintView();
    }
}

// With the pole box checked a press is complete in itself: it moves the pole to the pointer.
// Clearing g_dragActive then keeps DragRectangle from drawing a band and EndElementTool from
// erasing one that was not started.
void PressInInfiniteMode(unsigned) {
    if (!g_infiniteElementSettings.resetPole) {
        StartDrag();
        return;
    }
    MovePole(g_pointerWorldRaw[0], g_pointerWorldRaw[1]);
    RepaintView();
    g_dragActive = 0;
}

bool EndElementTool() {
    // A mode that ends in the middle of a drag gets no release to erase the band, so it is done
    // here.
    if (g_dragActive) EraseBand(kBandPen, kBandRectangle);
    CloseToolDialog();
    return false;
}

void DragRectangle(unsigned) {
    if (g_dragActive) MoveBandTo(RawPointerPage(), kBandPen, kBandRectangle);
}

// The rectangle tools differ in their press and release actions; cursor, band movement and end
// handler are shared.
void RegisterTool(int mode, int prompt, std::function<void(unsigned)> press, std::function<void()> release) {
    ModeTool tool;
    tool.promptId = prompt;
    tool.cursor = IDC_CROSS;
    tool.mouseMove = DragRectangle;
    tool.buttonDown = std::move(press);
    tool.buttonUp = std::move(release);
    tool.end = EndElementTool;
    RegisterModeTool(mode, std::move(tool));
}

void EndToolFromDialog() {
    EndModeAndReleaseCapture();
}

}  // namespace

// The thickness is checked before the first assignment, so a refusal cannot leave the settings
// half updated. With its box unchecked the field is not checked and the stored thickness is kept,
// so unusable text there does not block the other three properties.
bool ReadElementPropertySettings(vh::Window* dialog) {
    const bool thickness = vh::IsDlgButtonChecked(dialog, kApplyThickness) != 0;
    // The thickness divides the element's conductance: text that is no number, 0 or less is refused.
    if (thickness &&
        !ValidateDialogField(dialog, kThicknessField, IsValidReal, kAboveZero, kMsgNotRealAboveZero))
        return false;
    ElementPropertySettings& s = g_elementPropertySettings;
    s.applyMaterial = vh::IsDlgButtonChecked(dialog, kApplyMaterial) != 0;
    s.applyTriangleOrder = vh::IsDlgButtonChecked(dialog, kApplyTriangleOrder) != 0;
    s.applyQuadrilateralOrder = vh::IsDlgButtonChecked(dialog, kApplyQuadrilateralOrder) != 0;
    s.applyThickness = thickness;
    s.material = SelectedNumber(dialog, kMaterialList);
    s.triangleOrder = SelectedNumber(dialog, kTriangleOrderList);
    s.quadrilateralOrder = SelectedNumber(dialog, kQuadrilateralOrderList);
    if (thickness) s.thickness = static_cast<float>(GetDlgItemFloat(dialog, kThicknessField));
    return true;
}

vh::LRESULT ElementPropertiesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitElementPropertiesDialog(dialog);
        // The 0 tells Windows that the focus was already set, here on the material list; the
        // infinite elements dialog sets none and returns 1 to get the default.
        return 0;
    }
    if (message == WM_COMMAND && vh::LOWORD(wParam) == IDCANCEL) {
        EndToolFromDialog();
        return 1;
    }
    return 0;
}

vh::LRESULT InfiniteElementsDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        InitInfiniteElementsDialog(dialog);
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    const int id = static_cast<int>(vh::LOWORD(wParam));
    const unsigned code = vh::HIWORD(wParam);
    switch (id) {
        case IDCANCEL:
            EndToolFromDialog();
            return 1;
        case kXInfinityList:
        case kYInfinityList:
            if (code == CBN_SELCHANGE) {
                vh::Control* list = Item(&dialog, id);
                // CurSel is negative with nothing selected; storing 0 then keeps the choice a
                // valid index for InitInfiniteElementsDialog.
                const int row = list ? list->CurSel() : 0;
                (id == kXInfinityList ? g_infiniteElementSettings.xChoice
                                      : g_infiniteElementSettings.yChoice) =
                    row >= 0 && row < kInfinityChoices ? row : 0;
            }
            return 1;
        case kResetPoleBox:
            if (code == BN_CLICKED) {
                g_infiniteElementSettings.resetPole = vh::IsDlgButtonChecked(&dialog, kResetPoleBox) != 0;
                ShowResetPoleState(&dialog);
            }
            return 1;
        default:
            return 0;
    }
}

void ChooseElementPropertiesTool() {
    const int shown[] = {ViewFlagNumbers().elements};
    if (!ChooseToolMode(kModeElementProperties, shown, 1)) return;
    // ChooseToolMode has already entered the mode, so it has to be ended again before returning.
    if (!AnyMaterial()) {
        ShowResourceMessage(MessageOwner(), kMsgNoMaterials);
        EndModeAndReleaseCapture();
        return;
    }
    // CreateDialogParam returns while the dialog stays open, and the window is kept because the
    // release reads the fields through it.
    g_modelessDialog =
        vh::CreateDialogParam(kElementPropertiesDialog, g_frameWindow, ElementPropertiesDlgProc);
}

void ChooseInfiniteElementsTool() {
    const int shown[] = {ViewFlagNumbers().elements, ViewFlagNumbers().infiniteElements};
    if (!ChooseToolMode(kModeInfiniteElements, shown, 2)) return;
    g_modelessDialog = vh::CreateDialogParam(kInfiniteElementsDialog, g_frameWindow, InfiniteElementsDlgProc);
}

void RegisterElementGestureTool(int mode, int prompt, std::function<void(const ElementGesture&)> apply) {
    RegisterTool(
        mode, prompt, [](unsigned) { StartDrag(); },
        [apply = std::move(apply)] {
            // TakeGesture runs before apply, so the band is erased before the product's action
            // starts.
            apply(TakeGesture());
            FocusDialog();
        });
}

void RegisterElementTools() {
    RegisterTool(
        kModeElementProperties, kPromptElementProperties, [](unsigned) { StartDrag(); },
        ApplyPropertiesOnRelease);
    RegisterTool(kModeInfiniteElements, kPromptInfiniteElements, PressInInfiniteMode,
                 SelectInfiniteOnRelease);
}

}  // namespace vh::definecore
