// The launcher's window on the headless backend, painted into recordings: where its items stand, what
// the pointer over an item shows and what is painted again for it, and what a release of the button does.
#include "setup/launcher/launcher_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/string_table.h"
#include "platform/gdi/recording_dc.h"
#include "platform/ui/backend.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"
#include "setup/launcher/launcher_paint.h"
#include "testsupport/test_folder.h"

// Sends mouse, focus and posted messages to a launcher window without a display and checks the
// state and the drawing that follow. Drawing passes through an offscreen provider into a
// recording, and a hook around the window's procedure notes which rectangle each paint was asked
// for; together they form the entries of paints_. The window works on the fixture's own state, so
// the tests read the layout and the hovered item from there. Starting an item is replaced by
// noting its label. The string table, backend and provider must be in place before the window is
// created.
extern const vh::StringTable g_suitesetupStringTable;

namespace {

using vh::setup::ItemAction;
using vh::setup::LauncherItem;

// One paint of the window: the rectangle it was asked for and the drawing calls made for it, which
// lets a test check both how much was repainted and what was drawn.
struct Paint {
    vh::Rect dirty;
    std::vector<vh::DrawCall> calls;
};

class LauncherWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        vh::SetActiveStringTable(&g_suitesetupStringTable);
        vh::StartUi();
        // The script is empty, so the only input is what the tests send themselves.
        vh::InstallBackend(std::make_unique<vh::HeadlessBackend>(std::vector<vh::ScriptStep>{}, log_));
        vh::SetOffscreenDCProvider(
            [this](vh::Window& window, const std::function<void(vh::DeviceContext&)>& draw) {
                const vh::Rect client = window.ClientRect();
                vh::RecordingDc dc(vh::DeviceInfo{client.Width(), client.Height(), 96, 96});
                draw(dc);
                // The hook installed below has set lastDirty_ by the time the drawing gets here.
                // Clearing it afterwards keeps one paint's rectangle from being credited to a
                // later drawing that came without a paint message.
                paints_.push_back(Paint{lastDirty_, dc.Calls()});
                lastDirty_ = vh::Rect{};
            });
        documents_ = vh::test::MakeTestFolder("vh_launcher_window_") + "/";
        std::ofstream(documents_ + "README.md") << "# Varnholt Office\n";
        // Finding two programs and one document keeps the window at four items with Exit, enough
        // for two columns and a row below them.
        state_.places.findProgram = [](std::string_view name) {
            return name == "wendal1" || name == "bravik2" ? "/suite/bin/" + std::string(name) : std::string();
        };
        state_.places.documentsFolder = documents_;
        state_.places.opener = "/usr/bin/xdg-open";
        // Reports success, as if the item had started, so no real program runs.
        state_.run = [this](const LauncherItem& item, const vh::setup::ItemPlaces&) {
            chosen_.push_back(item.label);
            return true;
        };
        window_ = vh::setup::CreateLauncherWindow(state_);
        ASSERT_NE(window_, nullptr);
        // The handle can still be looked up after the window has closed and then gives null, which
        // the plain pointer could not tell.
        handle_ = window_->Handle();
        // The part of the window each paint was asked for.
        window_->SetProc([this, proc = window_->Proc()](vh::Window& w, unsigned message, vh::WPARAM wParam,
                                                        vh::LPARAM lParam) {
            // Read before the message is passed on, because the drawing that uses the rectangle
            // happens inside the original procedure.
            if (message == WM_PAINT) lastDirty_ = reinterpret_cast<const vh::PaintInfo*>(lParam)->dirty;
            return proc(w, message, wParam, lParam);
        });
        // Drops whatever was painted while the window was being created, so each test counts from
        // zero.
        paints_.clear();
    }
    // The UI is shut down while the provider and the string table still stand. The provider has to
    // be removed before the fixture goes, as it holds a pointer to it.
    void TearDown() override {
        vh::ShutdownUi();
        vh::SetOffscreenDCProvider(nullptr);
        vh::SetActiveStringTable(nullptr);
        std::filesystem::remove_all(documents_);
    }

    // Finds an item by its label and returns a reference into the layout. An unknown label fails
    // the test but still returns the first item, so the caller can go on; the layout must hold at
    // least one item for that.
    const LauncherItem& Item(const std::string& label) const {
        for (const LauncherItem& item : state_.layout.items)
            if (item.label == label) return item;
        ADD_FAILURE() << "no item " << label;
        return state_.layout.items.front();
    }
    static vh::Point Centre(const LauncherItem& item) {
        return vh::Point{(item.hit.left + item.hit.right) / 2, (item.hit.top + item.hit.bottom) / 2};
    }
    // The pointer's message at a client point; what is painted meanwhile is recorded with the part the
    // backend was asked to paint.
    void Mouse(unsigned message, vh::Point at) {
        // Looked up anew for each message, since an earlier one may have closed the window. A
        // failed check here leaves only this helper, not the test that called it.
        vh::Window* window = vh::FindWindowByHandle(handle_);
        ASSERT_NE(window, nullptr);
        window->Dispatch(message, 0, vh::MAKELPARAM(at.x, at.y));
    }

    std::ostringstream log_;
    std::string documents_;
    // Shared with the window, which fills in the layout and updates the hovered index as messages
    // arrive.
    vh::setup::LauncherState state_;
    vh::Window* window_ = nullptr;
    std::uint64_t handle_ = 0;
    std::vector<Paint> paints_;
    vh::Rect lastDirty_;
    // Labels of the items handed to the run callback, in the order they were chosen.
    std::vector<std::string> chosen_;
};

TEST_F(LauncherWindow, ListsItsItemsInTheirColumnsWithExitBelowAndFitsTheWindowToThem) {
    const auto& items = state_.layout.items;
    std::vector<std::string> labels;
    for (const LauncherItem& item : items) labels.push_back(item.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Wendal DEFINE", "Bravik SOLVE",
                                                "View Installation Instructions", "Exit"}));
    EXPECT_EQ(window_->Text(), "Varnholt Office Version 4 Setup");
    const LauncherItem& first = Item("Wendal DEFINE");
    const LauncherItem& second = Item("Bravik SOLVE");
    const LauncherItem& document = Item("View Installation Instructions");
    const LauncherItem& exit = Item("Exit");
    EXPECT_EQ(second.position.x, first.position.x);
    EXPECT_GT(second.position.y, first.hit.bottom);
    // The document starts a second column level with the first program, while Exit returns to the
    // first column below the programs.
    EXPECT_EQ(document.position.y, first.position.y);
    EXPECT_GT(document.hit.left, first.hit.right + 20);  // room for the marker between the columns
    EXPECT_EQ(exit.position.x, first.position.x);
    EXPECT_GT(exit.hit.top, second.hit.bottom);
    EXPECT_GT(state_.layout.descriptionBox.top, exit.hit.bottom);
    for (const LauncherItem& item : items) {
        EXPECT_GE(item.hit.left - 20, 0) << item.label;  // the marker stays inside the window
        EXPECT_LE(item.hit.right, state_.layout.client.cx) << item.label;
        EXPECT_GT(item.hit.top, state_.layout.banner.bottom) << item.label;
    }
    EXPECT_LE(state_.layout.descriptionBox.bottom, state_.layout.client.cy);
    // The window's client area is the layout's, centred on the desktop.
    const vh::Rect placed = window_->WindowRect();
    EXPECT_EQ(placed.Width(), state_.layout.client.cx);
    EXPECT_EQ(placed.Height(), state_.layout.client.cy);
    const vh::Rect desktop = vh::DesktopRect();
    // An odd remainder cannot be halved evenly: 781 free pixels become 390 on one side and 391 on
    // the other, hence the tolerance of 1.
    EXPECT_NEAR(placed.left - desktop.left, desktop.right - placed.right, 1);
    EXPECT_NEAR(placed.top - desktop.top, desktop.bottom - placed.bottom, 1);
}

// The right and bottom edges belong to the item, unlike in the usual rectangle test that leaves
// them out. The cases take two corners and then points one pixel beyond each side.
TEST_F(LauncherWindow, ThePointerOverAnItemTakesItsEdgesIn) {
    const LauncherItem& item = Item("Bravik SOLVE");
    const vh::Rect& r = item.hit;
    struct Case {
        vh::Point at;
        bool over;
    } cases[] = {
        {{r.left, r.top}, true},          {{r.right, r.bottom}, true},     {{r.left - 1, r.top}, false},
        {{r.right + 1, r.bottom}, false}, {{r.left, r.bottom + 1}, false}, {{r.right, r.top - 1}, false},
    };
    for (const Case& c : cases) {
        Mouse(WM_MOUSEMOVE, c.at);
        // The index is -1 when no item is hovered, so it must be checked before it is used to look
        // up a label.
        EXPECT_EQ(state_.hovered >= 0 && state_.layout.items[state_.hovered].label == item.label, c.over)
            << c.at.x << "," << c.at.y;
    }
}

// The hovered item: a red marker at its left, its plate, its label in navy and its description in the
// box; nothing of it once the pointer has left.
TEST_F(LauncherWindow, HoverShowsMarkerHighlightAndDescriptionAndPaintsOnlyWhatChanged) {
    const LauncherItem& first = Item("Wendal DEFINE");
    const LauncherItem& document = Item("View Installation Instructions");
    Mouse(WM_MOUSEMOVE, Centre(first));
    ASSERT_FALSE(paints_.empty());
    // This refers into paints_, so it must not be used after the list is cleared further down.
    const std::vector<vh::DrawCall>& calls = paints_.back().calls;
    bool marker = false, plate = false, navyLabel = false, description = false;
    for (const vh::DrawCall& call : calls) {
        if (call.op == vh::DrawOp::Polygon && call.state.brush.color == vh::setup::kMarkerColor) {
            marker = true;
            ASSERT_EQ(call.points.size(), 3u);
            // The marker lies wholly left of the item: with its left edge at 40, the tip is at 35
            // and the base at 25.
            EXPECT_EQ(call.points[0].x, first.hit.left - 5);  // the tip points at the label
            EXPECT_EQ(call.points[1].x, first.hit.left - 15);
        }
        if (call.op == vh::DrawOp::FillRect && call.rect == first.hit &&
            call.brush.color == vh::setup::kHighlightColor)
            plate = true;
        // If the label were drawn more than once, the last drawing would decide, as that is the
        // one left visible.
        if (call.op == vh::DrawOp::Text && call.text == first.label)
            navyLabel = call.state.textColor == vh::setup::kHoveredLabelColor;
        if (call.op == vh::DrawOp::Text && call.text == first.description) {
            description = true;
            EXPECT_GE(call.points[0].y, state_.layout.descriptionBox.top);
        }
        if (call.op == vh::DrawOp::Text && call.text == document.label) {
            EXPECT_EQ(call.state.textColor, vh::setup::kLabelColor);
        }
    }
    EXPECT_TRUE(marker);
    EXPECT_TRUE(plate);
    EXPECT_TRUE(navyLabel);
    EXPECT_TRUE(description);

    // From one item to another: the item left, then the item entered, each with the description box;
    // never the banner.
    paints_.clear();
    Mouse(WM_MOUSEMOVE, Centre(document));
    // One paint for the item that was left and one for the item entered, rather than a single
    // large one spanning both.
    ASSERT_EQ(paints_.size(), 2u);
    const vh::Rect& box = state_.layout.descriptionBox;
    const vh::Rect left = vh::setup::ItemFeedbackArea(first), entered = vh::setup::ItemFeedbackArea(document);
    // Each expected rectangle is the smallest that encloses an item's feedback area and the
    // description box. An area from (40, 60) to (160, 80) with a box from (20, 200) to (400, 260)
    // gives (20, 60) to (400, 260).
    const vh::Rect expected[] = {
        {std::min(left.left, box.left), std::min(left.top, box.top), std::max(left.right, box.right),
         std::max(left.bottom, box.bottom)},
        {std::min(entered.left, box.left), std::min(entered.top, box.top), std::max(entered.right, box.right),
         std::max(entered.bottom, box.bottom)},
    };
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(paints_[i].dirty, expected[i]) << i;
        EXPECT_GE(paints_[i].dirty.top, state_.layout.banner.bottom) << i;
    }
    // Even the paint for the item that was left shows the new description, so the hovered item
    // must have changed before the first of the two paints.
    for (const Paint& paint : paints_) {
        bool descriptionDrawn = false;
        for (const vh::DrawCall& call : paint.calls)
            if (call.op == vh::DrawOp::Text && call.text == document.description) descriptionDrawn = true;
        EXPECT_TRUE(descriptionDrawn);
    }
    paints_.clear();
    // A point near the lower left corner, over no item. Only the item just left needs repainting,
    // so one paint is enough.
    Mouse(WM_MOUSEMOVE, vh::Point{5, state_.layout.client.cy - 2});
    EXPECT_EQ(state_.hovered, -1);
    ASSERT_EQ(paints_.size(), 1u);
    for (const vh::DrawCall& call : paints_.back().calls) {
        EXPECT_FALSE(call.op == vh::DrawOp::Polygon) << "a marker without a hovered item";
        EXPECT_FALSE(call.op == vh::DrawOp::Text && call.text == document.description);
    }
    paints_.clear();
    // One pixel further on there is still no item, so the hovered index stays at -1 and no repaint
    // is due.
    Mouse(WM_MOUSEMOVE, vh::Point{6, state_.layout.client.cy - 2});
    EXPECT_TRUE(paints_.empty()) << "nothing changed, nothing is painted";
}

TEST_F(LauncherWindow, ReleasingTheButtonOverAnItemStartsItAndElsewhereDoesNothing) {
    Mouse(WM_LBUTTONUP, vh::Point{5, 5});
    // Level with an item but close to the window's right edge: sharing the item's height is not
    // enough, the point must lie in its rectangle.
    Mouse(WM_LBUTTONUP, vh::Point{state_.layout.client.cx - 5, Centre(Item("Bravik SOLVE")).y});
    EXPECT_TRUE(chosen_.empty());
    // No move comes before this release, so the item is found from the release's own position. The
    // next two lines confirm it: one item is hovered, another is released on, and the second is
    // the one chosen.
    Mouse(WM_LBUTTONUP, Centre(Item("Bravik SOLVE")));
    Mouse(WM_MOUSEMOVE, Centre(Item("Wendal DEFINE")));
    Mouse(WM_LBUTTONUP, Centre(Item("View Installation Instructions")));
    EXPECT_EQ(chosen_, (std::vector<std::string>{"Bravik SOLVE", "View Installation Instructions"}));
    EXPECT_NE(vh::FindWindowByHandle(handle_), nullptr) << "the launcher stays open";
}

TEST_F(LauncherWindow, ExitClosesTheWindowAndEndsTheProgramWithoutStartingAnything) {
    Mouse(WM_LBUTTONUP, Centre(Item("Exit")));
    // Exit is handled by the window itself and never reaches the run callback.
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(vh::FindWindowByHandle(handle_), nullptr);
    vh::PumpPendingMessages();
    // Starts at a value other than the expected 0, so the check passes only if the quit request
    // really stored its code.
    int code = -1;
    EXPECT_TRUE(vh::QuitRequested(&code));
    EXPECT_EQ(code, 0);
}

TEST_F(LauncherWindow, LosingTheFocusForgetsTheHoveredItemWithoutPainting) {
    Mouse(WM_MOUSEMOVE, Centre(Item("Wendal DEFINE")));
    paints_.clear();
    window_->Dispatch(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(state_.hovered, -1);
    // Would carry out a repaint still waiting, so an empty list afterwards shows that losing the
    // focus did not mark any part of the window as changed.
    vh::UpdateWindow(window_);
    EXPECT_TRUE(paints_.empty());
}

TEST_F(LauncherWindow, ALaterStartBringsTheWindowBackFromTheTaskBar) {
    vh::SetWindowShowState(window_, vh::ShowState::Minimized);
    // Posted to the queue rather than dispatched directly, so it takes effect only when the
    // pending messages are pumped.
    vh::PostMessageToHandle(handle_, vh::setup::kComeForwardMessage);
    vh::PumpPendingMessages();
    EXPECT_EQ(window_->GetShowState(), vh::ShowState::Normal);
}

}  // namespace
