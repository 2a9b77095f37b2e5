#include "setup/launcher/launcher_window.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/base/string_table.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ipc/session_id.h"
#include "platform/ui/backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/pointer_steps.h"
#include "platform/ui/window.h"
#include "setup/launcher/item_commands.h"
#include "setup/launcher/item_places.h"
#include "setup/launcher/launcher_paint.h"
#include "setup/launcher/single_instance.h"

namespace vh::setup {

namespace {

constexpr const char* kProgramName = "suitesetup";

// Only what changes is painted again: the item left, the item entered, and the description box.
void SetHovered(LauncherState& state, Window& window, int item) {
    if (item == state.hovered) return;
    const int previous = state.hovered;
    state.hovered = item;
    for (int changed : {previous, item}) {
        if (changed < 0) continue;
        const Rect area = ItemFeedbackArea(state.layout.items[static_cast<std::size_t>(changed)]);
        InvalidateRect(&window, &area);
        InvalidateRect(&window, &state.layout.descriptionBox);
        UpdateWindow(&window);
    }
}

Point PointOf(LPARAM lParam) {
    return Point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
}

void Choose(LauncherState& state, Window& window, Point at) {
    SetHovered(state, window, HitItem(state.layout, at));
    if (state.hovered < 0) return;
    // A copy: Exit destroys the window, and a started program may take the focus, which clears the hover.
    const LauncherItem item = state.layout.items[static_cast<std::size_t>(state.hovered)];
    if (item.action == ItemAction::Exit) {
        DestroyWindow(&window);
        return;
    }
    if (state.run) state.run(item, state.places);
}

LRESULT LauncherProc(LauncherState& state, Window& window, unsigned message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT:
            if (const auto* info = reinterpret_cast<const PaintInfo*>(lParam); info && info->dc)
                PaintLauncher(*info->dc, state.layout, state.hovered);
            return 0;
        case WM_MOUSEMOVE:
            SetHovered(state, window, HitItem(state.layout, PointOf(lParam)));
            return 0;
        case WM_LBUTTONUP:
            Choose(state, window, PointOf(lParam));
            return 0;
        case WM_SETFOCUS:
            InvalidateRect(&window);
            return 0;
        case WM_KILLFOCUS:
            // The highlight stays drawn until the pointer moves again.
            state.hovered = -1;
            return 0;
        case kComeForwardMessage:
            BringWindowToFront(&window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

}  // namespace

Window* CreateLauncherWindow(LauncherState& state) {
    Window* window = CreateWindow(
        0, nullptr,
        [&state](Window& w, unsigned message, WPARAM wParam, LPARAM lParam) {
            return LauncherProc(state, w, message, wParam, lParam);
        },
        Rect{0, 0, 640, 400});
    window->sizable = false;
    window->SetText(LoadResString(kWindowTitleString));
    std::vector<LauncherItem> items = LoadLauncherItems(state.places);
    bool measured = false;
    WithWindowDC(window, [&](DeviceContext& dc) {
        state.layout = LayOutLauncher(dc, items);
        measured = true;
    });
    if (!measured) {
        // Without a surface the labels are measured in the recording context's fonts.
        RecordingDc dc(DeviceInfo{640, 400, kScreenDotsPerInch, kScreenDotsPerInch});
        state.layout = LayOutLauncher(dc, std::move(items));
    }
    const Rect desktop = DesktopRect();
    const Size size = state.layout.client;
    const int left = desktop.left + (desktop.Width() - size.cx) / 2;
    const int top = desktop.top + (desktop.Height() - size.cy) / 2;
    window->Move(FitOnDesktop(Rect{left, top, left + size.cx, top + size.cy}));
    SetMainWindow(window);
    // A script's mouse steps give the window's client pixels.
    SetPointerStepTarget(window, [](double x, double y) {
        return Point{static_cast<int>(x < 0 ? x - 0.5 : x + 0.5),
                     static_cast<int>(y < 0 ? y - 0.5 : y + 0.5)};
    });
    InvalidateRect(window);
    return window;
}

int RunLauncher() {
    // Set once the window exists; the socket's thread reads it to post the hand-over.
    const auto windowHandle = std::make_shared<std::atomic<std::uint64_t>>(0);
    SingleInstance instance;
    const InstanceClaim claim = instance.Claim(kProgramName, OwnSessionId(), [windowHandle] {
        if (const std::uint64_t handle = windowHandle->load())
            PostMessageToHandle(handle, kComeForwardMessage);
    });
    if (claim == InstanceClaim::HandedOver) return 0;

    StartUi();
    // The programs the launcher starts have their own users: a script that plays this launcher's user
    // is not theirs.
    ::unsetenv("VARNHOLT_SCRIPT");
    LauncherState state;
    state.places = SuitePlaces();
    state.run = RunItemCommand;
    Window* window = CreateLauncherWindow(state);
    windowHandle->store(window->Handle());
    const int code = ActiveBackend().RunMessageLoop();
    windowHandle->store(0);
    instance.Release();
    ShutdownUi();
    return code;
}

}  // namespace vh::setup
