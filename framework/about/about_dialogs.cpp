/*
 * Runs the About dialog and the system information dialog opened from it. Both procedures fill
 * their controls at WM_INITDIALOG and end on OK or Cancel. The About text is a format held in the
 * dialog's own control, completed with texts from the string table. The system information comes
 * through a replaceable provider, is turned into tabbed lines for two lists, and the rows of the
 * system list are painted here on WM_DRAWITEM.
 */
#include "framework/about/about_dialogs.h"

#include "framework/core/messages.h"
#include "platform/base/string_table.h"
#include "platform/gdi/device_context.h"
#include "platform/ui/backend.h"

namespace vh::framework {

namespace {

constexpr int kAboutText = 3086;
constexpr int kSystemInfoButton = 3097;
constexpr int kUserAndHost = 3101;
constexpr int kSystemList = 3100;
constexpr int kDiskList = 3102;

constexpr int kProgramTitleString = 2;
constexpr int kVersionString = 1001;
constexpr int kYearsString = 1002;
constexpr int kMakerString = 3029;
constexpr int kUnavailableString = 3028;

// Limits the format read from the control, not the finished text, which may be longer once the
// fields are filled.
constexpr std::size_t kAboutTextLimit = 95;
// Label column of the system list, in dialog units; wide enough for " Total Paging File Size:".
constexpr int kSystemListTab = 100;
constexpr int kDiskListTab = 46;

const vh::ColorRef kButtonFace = vh::Rgb(192, 192, 192);
const vh::ColorRef kWindowText = vh::Rgb(0, 0, 0);

// A static inside the function exists from its first use, whatever the order in which other
// statics start up. It is returned by reference so that SetSystemSourcesProvider can assign to it.
std::function<SystemSources()>& SourcesProvider() {
    static std::function<SystemSources()> provider = LiveSystemSources;
    return provider;
}

// Centred over the drawing view (the window that owns the program's messages), else where it opened.
void CentreOverView(vh::Dialog& dialog) {
    if (vh::Window* view = MessageOwner()) vh::PlaceWindowOver(&dialog, vh::ScreenRect(view), false);
}

// The provider is called each time the dialog opens, and both lists are filled from that one set
// of sources, so they agree with each other.
void FillSystemInfo(vh::Dialog& dialog) {
    const SystemSources sources = SourcesProvider()();
    const SystemFacts facts = CollectSystemFacts(sources);
    const std::string unavailable = vh::LoadResString(kUnavailableString);
    vh::SetDlgItemText(&dialog, kUserAndHost, UserAndHostText(facts));
    if (vh::Control* list = dialog.Item(kSystemList)) {
        list->SetTabStops({kSystemListTab});
        for (const std::string& line : SystemListLines(facts, unavailable)) list->AddString(line);
    }
    if (vh::Control* list = dialog.Item(kDiskList)) {
        list->SetTabStops({kDiskListTab});
        for (const std::string& line : DiskListLines(facts, sources, unavailable)) list->AddString(line);
    }
}

void DrawSystemLine(vh::Dialog& dialog, const vh::DrawItemInfo& item) {
    vh::Control* list = dialog.Item(kSystemList);
    // A negative row means there is no row to paint, as when an empty list gets the focus.
    if (!item.dc || !list || item.row < 0) return;
    vh::DeviceContext& dc = *item.dc;
    // The whole row is painted before its text, which clears what stood there. The item's state is
    // not looked at, so a selected row looks like the others.
    dc.FillRect(item.rect, vh::Brush{BS_SOLID, kButtonFace});
    dc.SetTextColor(kWindowText);
    dc.SetBkColor(kButtonFace);
    // The list's stop is in quarters of a character; the drawing's in pixels.
    const int charWidth = vh::ActiveBackend().DialogCell().cx;
    // Four horizontal dialog units make one character width: at 8 pixels a character the stop is
    // 100 x 8 / 4 = 200 pixels. Multiplying first matters, since at 7 pixels 7 / 4 would round to
    // 1 and give 100 instead of 175. The last argument makes the stops count from the row's left
    // edge.
    dc.TabbedTextOut(item.rect.left, item.rect.top, list->RowText(item.row), {kSystemListTab * charWidth / 4},
                     item.rect.left);
}

}  // namespace

// "%s: 100%% %d" with the one text "A" gives "A: 100% %d". A "%s" beyond the last text vanishes,
// and spare texts are ignored. Inserted texts are not scanned again, so a percent sign in them
// stays as it is.
std::string FillTextFields(const std::string& format, const std::vector<std::string>& texts) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's') {
            if (next < texts.size()) out += texts[next];
            ++next;
            ++i;
        } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

void SetSystemSourcesProvider(std::function<SystemSources()> provider) {
    // An empty function restores the live sources, so the stored provider can be called without a
    // check.
    SourcesProvider() = provider ? std::move(provider) : LiveSystemSources;
}

// Returns 1 for a message it dealt with and 0 for the rest.
vh::LRESULT AboutDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM) {
    if (message == WM_INITDIALOG) {
        CentreOverView(dialog);
        // The control's text is the format and is overwritten below, so it has to be read first.
        // The order of the texts passed must match the order of the "%s" fields in the template.
        std::string format = vh::GetDlgItemText(&dialog, kAboutText);
        if (format.size() > kAboutTextLimit) format.resize(kAboutTextLimit);
        vh::SetDlgItemText(
            &dialog, kAboutText,
            FillTextFields(format, {vh::LoadResString(kProgramTitleString), vh::LoadResString(kVersionString),
                                    vh::LoadResString(kYearsString), vh::LoadResString(kMakerString)}));
        return 1;
    }
    if (message != WM_COMMAND) return 0;
    switch (vh::LOWORD(wParam)) {
        case IDOK:
            vh::EndDialog(&dialog, 1);
            return 1;
        case IDCANCEL:
            vh::EndDialog(&dialog, 0);
            return 1;
        case kSystemInfoButton:
            // The new dialog's parent is the message owner and not this one, so this dialog is
            // disabled by hand while the other runs and enabled again once it has closed.
            vh::EnableWindow(&dialog, false);
            vh::DialogBoxParam(kSystemInfoDialogId, MessageOwner(), SystemInfoDlgProc);
            vh::EnableWindow(&dialog, true);
            return 1;
        default:
            return 0;
    }
}

vh::LRESULT SystemInfoDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG:
            FillSystemInfo(dialog);
            return 1;
        case WM_DRAWITEM:
            // lParam is a pointer to the drawing details for this message only, so the cast must
            // stay within this case.
            DrawSystemLine(dialog, *reinterpret_cast<const vh::DrawItemInfo*>(lParam));
            return 1;
        case WM_COMMAND:
            if (vh::LOWORD(wParam) == IDOK || vh::LOWORD(wParam) == IDCANCEL) {
                vh::EndDialog(&dialog, vh::LOWORD(wParam) == IDOK ? 1 : 0);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace vh::framework
