#include "framework/app/frame_window.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "framework/app/app_windows.h"
#include "framework/app/bar_fields.h"
#include "framework/app/bar_menu.h"
#include "framework/app/frame_commands.h"
#include "framework/app/mode_state.h"
#include "framework/app/view_mouse.h"
#include "framework/app/view_window.h"
#include "framework/app/window_placement.h"
#include "framework/core/messages.h"
#include "framework/document/drawing_document.h"
#include "framework/product/product_traits.h"
#include "platform/base/settings_store.h"
#include "platform/base/string_table.h"
#include "platform/ui/commands.h"
#include "platform/ui/message_queue.h"

namespace vh::framework {

FrameOptions g_frameOptions;

namespace {

constexpr int kSectionGeneral = 1011;
constexpr int kValueToolTips = 1012;
constexpr const char* kValueAnalysisPane = "AnalysisPane";
constexpr int kFrameId = 59648;
constexpr int kViewId = 59648 + 1;

constexpr int kBarsInOrder[] = {kBarStandard, kBarGrid, kBarZoom, kBarViewPreferences, kBarMode};

// The program's own bars after the shared ones, each docked on the mode bar's row beside it.
std::vector<int>& ExtraBars() {
    static std::vector<int> bars;
    return bars;
}

std::vector<int> AllBars() {
    std::vector<int> bars(std::begin(kBarsInOrder), std::end(kBarsInOrder));
    bars.insert(bars.end(), ExtraBars().begin(), ExtraBars().end());
    return bars;
}

std::function<int()>& SaveHandler() {
    static std::function<int()> handler;
    return handler;
}
std::function<void()>& CloseHook() {
    static std::function<void()> hook;
    return hook;
}

std::string General() {
    return vh::LoadResString(kSectionGeneral);
}
// The bar state lives in a section of its own beside "General".
std::string BarStateSection() {
    return General() + "-Bars";
}

bool CreateControlBars(vh::Window* frame) {
    if (!vh::SetWindowMenu(frame, kFrameMenu) || !vh::SetWindowAccelerators(frame, kFrameAccelerators))
        return false;
    for (int bar : kBarsInOrder) {
        if (!vh::AddWindowToolBar(frame, bar)) return false;
    }
    // The standard bar at the top with the grid and zoom bars after it, the mode bar on a row of its own
    // at the top, the view-preferences bar at the right.
    vh::DockToolBar(frame, kBarStandard, vh::DockSide::Top, true);
    vh::DockToolBar(frame, kBarGrid, vh::DockSide::Top, false);
    vh::DockToolBar(frame, kBarZoom, vh::DockSide::Top, false);
    vh::DockToolBar(frame, kBarViewPreferences, vh::DockSide::Right, true);
    vh::DockToolBar(frame, kBarMode, vh::DockSide::Top, true);
    for (int bar : ExtraBars()) {
        if (!vh::AddWindowToolBar(frame, bar)) return false;
        vh::DockToolBar(frame, bar, vh::DockSide::Top, false);
    }
    return vh::SetWindowStatusBar(frame, kStatusBar);
}

std::string SideValue(int bar) {
    return "Bar" + std::to_string(bar) + "Side";
}

void SaveBarState() {
    if (!g_frameWindow) return;
    for (int bar : AllBars()) {
        vh::WriteProfileInt(BarStateSection(), "Bar" + std::to_string(bar),
                            vh::IsToolBarVisible(g_frameWindow, bar) ? 1 : 0);
        vh::WriteProfileInt(BarStateSection(), SideValue(bar),
                            static_cast<int>(vh::ToolBarSide(g_frameWindow, bar)));
    }
    vh::WriteProfileInt(BarStateSection(), "Bar" + std::to_string(kStatusBar),
                        vh::IsStatusBarVisible(g_frameWindow) ? 1 : 0);
}

void LoadBarState() {
    if (!g_frameWindow) return;
    for (int bar : AllBars()) {
        int shown = vh::GetProfileInt(BarStateSection(), "Bar" + std::to_string(bar), 1);
        vh::ShowToolBar(g_frameWindow, bar, shown != 0);
        // A bar the user moved to another side goes back there, on a row of its own; a side that is no
        // side leaves the bar where it is.
        const int side = vh::GetProfileInt(BarStateSection(), SideValue(bar), -1);
        if (side >= static_cast<int>(vh::DockSide::Top) && side <= static_cast<int>(vh::DockSide::Right) &&
            static_cast<vh::DockSide>(side) != vh::ToolBarSide(g_frameWindow, bar))
            vh::DockToolBar(g_frameWindow, bar, static_cast<vh::DockSide>(side), true);
    }
    vh::ShowStatusBar(g_frameWindow,
                      vh::GetProfileInt(BarStateSection(), "Bar" + std::to_string(kStatusBar), 1) != 0);
}

void SavePlacement() {
    if (!g_frameWindow) return;
    WindowPlacement placement;
    const bool maximised = g_frameWindow->GetShowState() == vh::ShowState::Maximized;
    placement.flags = maximised ? kRestoreToMaximized : 0;
    placement.showCommand = maximised ? kShowMaximized : kShowNormal;
    placement.normal = g_frameWindow->RestoreRect();
    if (!IsUsableWindowRect(placement.normal)) return;
    SaveWindowPlacement(placement);
}

void FitViewToFrame(vh::Window& frame) {
    if (g_viewWindow && g_viewWindow->Parent() == &frame) g_viewWindow->Move(frame.ClientRect());
}

void OnClose(vh::Window& frame) {
    // The templates are kept before the save question, so a close cancelled there still keeps them;
    // the window's own settings are written only by a close that goes ahead.
    if (CloseHook()) CloseHook()();
    if (!OnQueryEndSession()) return;
    if (g_currentMode) EndModeAndReleaseCapture();
    if (!General().empty()) {
        SaveBarState();
        vh::WriteProfileInt(General(), vh::LoadResString(kValueToolTips), g_frameOptions.toolTips ? 1 : 0);
        vh::WriteProfileInt(General(), kValueAnalysisPane, g_frameOptions.analysisPane ? 1 : 0);
    }
    SavePlacement();
    vh::DestroyWindow(&frame);
}

int OnCreate(vh::Window& frame) {
    WindowPlacement placement;
    if (ReadWindowPlacement(placement) && IsUsableWindowRect(placement.normal))
        frame.Move(KeepOnDesktop(placement.normal, vh::DesktopRect()));
    g_frameOptions.toolTips = vh::GetProfileInt(General(), vh::LoadResString(kValueToolTips), 1) != 0;
    g_frameOptions.analysisPane = vh::GetProfileInt(General(), kValueAnalysisPane, 1) != 0;
    if (!CreateControlBars(&frame)) return -1;
    vh::ShowToolTips(&frame, g_frameOptions.toolTips);
    return 0;
}

vh::LRESULT FrameProc(vh::Window& frame, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            return OnCreate(frame);
        case WM_SIZE:
            FitViewToFrame(frame);
            return 0;
        case WM_COMMAND:
            // The bars' fields notify the frame; their ids are no commands.
            if (lParam &&
                HandleBarFieldCommand(static_cast<int>(vh::LOWORD(wParam)), vh::HIWORD(wParam), lParam))
                return 0;
            RouteFrameCommand(static_cast<int>(vh::LOWORD(wParam)));
            return 0;
        case WM_MENUSELECT:
            SetHighlightedMenuItem(static_cast<int>(vh::LOWORD(wParam)));
            return 0;
        case WM_CONTEXTMENU:
            ShowBarsMenu(vh::Point{vh::GET_X_LPARAM(lParam), vh::GET_Y_LPARAM(lParam)});
            return 0;
        case WM_VSCROLL:
        case WM_HSCROLL:
            if (HandleBarFieldScroll(lParam)) return 0;
            return vh::DefWindowProc(frame, message, wParam, lParam);
        case WM_CLOSE:
            OnClose(frame);
            return 0;
        case WM_QUERYENDSESSION:
            return OnQueryEndSession() ? 1 : 0;
        case WM_ENABLE:
            if (g_modelessDialog) vh::EnableWindow(g_modelessDialog, wParam != 0);
            return 0;
        case WM_DESTROY:
            if (g_frameWindow == &frame) g_frameWindow = nullptr;
            return vh::DefWindowProc(frame, message, wParam, lParam);
        default:
            return vh::DefWindowProc(frame, message, wParam, lParam);
    }
}

}  // namespace

void AddProgramToolBar(int toolBarId) {
    if (std::find(ExtraBars().begin(), ExtraBars().end(), toolBarId) == ExtraBars().end())
        ExtraBars().push_back(toolBarId);
}

bool IsProgramToolBar(int toolBarId) {
    return std::find(ExtraBars().begin(), ExtraBars().end(), toolBarId) != ExtraBars().end();
}

vh::Window* CreateFrame() {
    // First placement: a margin all round, the rest of the desktop at most 1000 by 720; the bars and the
    // frame are around it. On a low screen the window is kept to the desktop, so that it takes the
    // screen's height and the vertical bars have their room.
    const vh::Rect desktop = vh::DesktopRect();
    const int width = std::max(320, std::min(1000, desktop.Width() - 80));
    const int height = std::max(240, std::min(720, desktop.Height() - 80));
    const vh::Rect initial{desktop.left + 40, desktop.top + 40, desktop.left + 40 + width,
                           desktop.top + 40 + height};
    vh::Window* frame = vh::CreateWindow(kFrameId, nullptr, FrameProc, initial);
    if (!frame) return nullptr;
    g_frameWindow = frame;
    vh::SetCommandStateHandler(frame, FrameCommandState);
    vh::Window* view = CreateDrawingView(frame, kViewId);
    if (!view) {
        vh::DestroyWindow(frame);
        g_frameWindow = nullptr;
        return nullptr;
    }
    FitViewToFrame(*frame);
    InitBarFields();
    return frame;
}

void ShowWithSavedPlacement(unsigned showCommand) {
    if (!g_frameWindow) return;
    WindowPlacement placement;
    if (!ReadWindowPlacement(placement)) {
        vh::ShowWindow(g_frameWindow, true);
        return;
    }
    if (placement.showCommand == kShowMinimized) placement.showCommand = kShowRestore;
    if (showCommand != static_cast<unsigned>(-1) && showCommand != kShowNormal)
        placement.showCommand = showCommand;
    // The bars first: the saved rectangle is the client area between them, kept whole.
    LoadBarState();
    if (IsUsableWindowRect(placement.normal))
        g_frameWindow->Move(KeepOnDesktop(placement.normal, vh::DesktopRect()));
    const bool maximised = placement.showCommand == kShowMaximized ||
                           (placement.showCommand == kShowRestore && (placement.flags & kRestoreToMaximized));
    vh::SetWindowShowState(g_frameWindow, maximised ? vh::ShowState::Maximized : vh::ShowState::Normal);
    vh::ShowWindow(g_frameWindow, true);
}

void UpdateAnalysisPane() {
    if (!g_frameWindow) return;
    // Switched off, the pane gives its room to the message pane.
    vh::ShowStatusPane(g_frameWindow, kPaneAnalysis, g_frameOptions.analysisPane);
    vh::SetStatusPaneText(
        g_frameWindow, kPaneAnalysis,
        g_frameOptions.analysisPane ? ActiveProductTraits().GetAnalysisPaneText() : std::string());
}

void SetSaveProblemHandler(std::function<int()> handler) {
    SaveHandler() = std::move(handler);
}

void SetCloseHook(std::function<void()> hook) {
    CloseHook() = std::move(hook);
}

int ConfirmSaveChanges() {
    switch (AskSaveChanges()) {
        case 2:
            return SaveHandler() ? SaveHandler()() : 0;
        case 1:
            return 1;
        default:
            return 0;
    }
}

bool OnQueryEndSession() {
    if (!ActiveDocument().modified) return true;
    return ConfirmSaveChanges() != 0;
}

}  // namespace vh::framework
