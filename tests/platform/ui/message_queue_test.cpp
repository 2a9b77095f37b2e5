/*
 * Drives windows in a headless run and checks what reaches their procedures: messages, timers,
 * focus, scroll bars and paints. The test's own thread plays the interface thread: it creates the
 * windows, then handles messages through RunMessageLoop under a script or by pumping itself.
 * Worker threads post, send or ask for a box, and a send blocks its worker until the interface
 * thread answers or shuts down. For that reason the interface thread does one of these before it
 * joins a worker. Values a worker writes are atomics; plain locals are filled by procedures
 * running on the interface thread.
 */
#include "platform/ui/message_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/base/message_box.h"
#include "platform/gdi/recording_dc.h"
#include "tests/platform/ui/ui_test_support.h"

namespace vh {
namespace {

using test::UiTest;

// Both numbers start above WM_USER, the range Windows leaves to window classes, so they cannot
// collide with WM_TIMER, WM_SIZE and the like.
constexpr unsigned kAsk = WM_USER + 1;
constexpr unsigned kNote = WM_USER + 2;

TEST_F(UiTest, CalculationThreadPostsAndSendsToTheInterfaceThread) {
    std::vector<LPARAM> notes;
    std::thread::id sendHandledOn;
    Window* main = CreateWindow(
        1, nullptr,
        [&](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            if (message == kNote) notes.push_back(l);
            if (message == kAsk) {
                sendHandledOn = std::this_thread::get_id();
                return l * 2;
            }
            return DefWindowProc(self, message, w, l);
        },
        Rect{0, 0, 100, 100});
    SetMainWindow(main);
    // The script holds back its quit until SignalRunEnded. Quitting earlier would close the window
    // while the worker still has messages to deliver.
    UseScript("wait run-end\nquit\n");
    std::atomic<LRESULT> answer{0};
    // Marks the run as started before the worker exists, so the worker's end signal cannot come
    // ahead of the start.
    SignalRunStarted();
    std::thread worker([&] {
        for (int i = 1; i <= 3; ++i) PostMessage(main, kNote, 0, i);
        answer = SendMessage(main, kAsk, 0, 21);  // blocks until the interface thread answered
        // Posted before the end signal, so it is already queued when the script may go on to quit;
        // the loop must still deliver it as the fourth note.
        PostMessage(main, kNote, 0, 4);
        SignalRunEnded();
    });
    int code = ActiveBackend().RunMessageLoop();
    worker.join();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(answer.load(), 42);
    EXPECT_EQ(sendHandledOn, std::this_thread::get_id());
    EXPECT_EQ(notes, (std::vector<LPARAM>{1, 2, 3, 4}));
    EXPECT_EQ(MainWindow(), nullptr);  // closed by the quit step
}

// A failure in work beside the interface shows its box on the interface thread, which owns the windows;
// the thread that asked gets the answer.
TEST_F(UiTest, AMessageBoxAskedForByAnotherThreadIsShownByTheInterfaceThread) {
    Window* main = CreateWindow(1, nullptr, nullptr, Rect{0, 0, 100, 100});
    SetMainWindow(main);
    // The answer stands ahead of the wait because the worker signals the end only after the box
    // has returned: the box needs its answer first.
    UseScript("answer no\nwait run-end\nquit\n");
    std::atomic<int> answer{0};
    SignalRunStarted();
    std::thread worker([&] {
        answer = ShowMessageBox(nullptr, "Keep going?", "Question", MB_YESNO);
        SignalRunEnded();
    });
    ActiveBackend().RunMessageLoop();
    worker.join();
    EXPECT_EQ(answer.load(), IDNO);
    EXPECT_NE(Log().find("Keep going?"), std::string::npos) << Log();
}

TEST_F(UiTest, SendsAfterTheLoopEndedAreStillAnsweredByPumping) {
    Window* main = CreateWindow(
        1, nullptr,
        [](Window& self, unsigned message, WPARAM w, LPARAM l) -> LRESULT {
            return message == kAsk ? l + 1 : DefWindowProc(self, message, w, l);
        },
        Rect{0, 0, 100, 100});
    SetMainWindow(main);
    UseScript("quit\n");
    ActiveBackend().RunMessageLoop();  // the loop has ended on quit; a calculation thread goes on
    // The quit step closed the main window, so the send needs a window created after the loop.
    Window* panel = CreateWindow(
        2, nullptr,
        [](Window&, unsigned message, WPARAM, LPARAM l) -> LRESULT { return message == kAsk ? l + 1 : 0; },
        Rect{});
    std::atomic<bool> answered{false};
    std::atomic<LRESULT> result{0};
    std::thread worker([&] {
        // The result is stored before the flag, so whoever sees answered as true also sees the
        // reply.
        result = SendMessage(panel, kAsk, 0, 41);
        answered = true;
    });
    // What a program does while it waits for its thread after the loop: pump until the thread is done.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!answered && std::chrono::steady_clock::now() < giveUp) {
        PumpPendingMessages();
        // The short limit matters: the worker sets answered after its send has returned, and no
        // message announces that, so the loop has to wake by itself to look again.
        WaitForMessage(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(answered.load());
    if (!answered) ShutdownUi();  // releases the sender so the test ends either way
    worker.join();
    EXPECT_EQ(result.load(), 42);
}

TEST_F(UiTest, MessagesForADestroyedWindowAreDroppedAndShutdownReleasesSenders) {
    int seen = 0;
    Window* w = CreateWindow(
        1, nullptr,
        [&](Window&, unsigned message, WPARAM, LPARAM) -> LRESULT {
            if (message == kNote) ++seen;
            return 0;
        },
        Rect{});
    // Read while the window still exists; the sends and posts after DestroyWindow go by this
    // number and not by the pointer.
    const std::uint64_t handle = w->Handle();
    // Still pending when the window is destroyed, so seen staying 0 covers this message as well as
    // the one posted afterwards.
    PostMessage(w, kNote);
    DestroyWindow(w);
    EXPECT_TRUE(PostMessageToHandle(handle, kNote));  // accepted, then dropped
    PumpPendingMessages();
    EXPECT_EQ(seen, 0);
    // A calculation thread that kept the handle of a window closed meanwhile is answered 0, not blocked.
    std::atomic<LRESULT> answer{-1};
    std::thread keeper([&] { answer = SendMessageToHandle(handle, kNote); });
    // -1 stands for no reply yet. The expected reply is 0, so the loop ends as soon as the send
    // has returned.
    while (answer.load() == -1) {
        PumpPendingMessages();
        WaitForMessage(std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
    }
    keeper.join();
    EXPECT_EQ(answer.load(), 0);
    EXPECT_EQ(SendMessageToHandle(handle, kNote), 0);  // and on the interface thread
    EXPECT_EQ(seen, 0);

    Window* other = CreateWindow(2, nullptr, nullptr, Rect{});
    std::atomic<bool> returned{false};
    std::atomic<LRESULT> result{-1};
    std::thread sender([&] {
        result = SendMessage(other, kAsk, 0, 0);
        returned = true;
    });
    // The sender waits; the interface shuts down without answering it.
    while (!WaitForMessage(std::chrono::steady_clock::now() + std::chrono::milliseconds(10))) {
    }
    ShutdownUi();
    sender.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(result.load(), 0);
    Window late(WindowKind::Plain, 3);
    EXPECT_FALSE(PostMessage(&late, kNote));  // refused after the shutdown
    // Undoes the shutdown above, since posts are refused while it lasts.
    StartUi();
}

TEST_F(UiTest, TimersFireUntilKilledAndDieWithTheirWindow) {
    int ticks = 0;
    Window* w = nullptr;
    w = CreateWindow(
        1, nullptr,
        [&](Window& self, unsigned message, WPARAM id, LPARAM) -> LRESULT {
            // The count goes up only for timer 7, because && stops at the first false part. The
            // third tick kills the timer from inside its own handler.
            if (message == WM_TIMER && id == 7 && ++ticks == 3) KillTimer(&self, 7);
            return 0;
        },
        Rect{});
    ASSERT_TRUE(SetTimer(w, 7, 1));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Killing the only timer leaves NextTimerDue empty, which ends the loop; the five seconds only
    // bound a run in which that does not happen.
    while (NextTimerDue() && std::chrono::steady_clock::now() < end) {
        WaitForMessage(*NextTimerDue());
        FireDueTimers();
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(KillTimer(w, 7));
    // A second is long enough that the timer is still waiting when its window goes, so the empty
    // NextTimerDue shows that DestroyWindow removed it.
    SetTimer(w, 8, 1000);
    DestroyWindow(w);
    EXPECT_FALSE(NextTimerDue().has_value());
}

TEST_F(UiTest, FocusCaptureAndEnableReachTheWindows) {
    std::vector<std::string> events;
    // Both windows share this procedure and one list, so the list shows the order of events across
    // windows and not just within one.
    auto proc = [&](Window& self, unsigned message, WPARAM w, LPARAM) -> LRESULT {
        const std::string id = std::to_string(self.Id());
        if (message == WM_SETFOCUS) events.push_back(id + " set");
        if (message == WM_KILLFOCUS) events.push_back(id + " kill");
        if (message == WM_CAPTURECHANGED) events.push_back(id + " lost capture");
        if (message == WM_ENABLE) events.push_back(id + (w ? " enabled" : " disabled"));
        return 0;
    };
    Window* a = CreateWindow(1, nullptr, proc, Rect{});
    Window* b = CreateWindow(2, nullptr, proc, Rect{});
    SetFocus(a);
    EXPECT_EQ(SetFocus(b), a);
    SetCapture(a);
    EXPECT_EQ(GetCapture(), a);
    SetCapture(b);
    ReleaseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    // The return value tells whether the window was disabled before, not whether the call worked:
    // false here, true when it is enabled again below.
    EXPECT_FALSE(EnableWindow(b, false));  // was enabled; loses the focus
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_EQ(SetFocus(b), nullptr);  // a disabled window takes no focus
    EXPECT_EQ(GetFocus(), nullptr);
    EXPECT_TRUE(EnableWindow(b, true));
    // Focus leaves window 2 before it hears that it is disabled. The refused SetFocus adds no
    // event, and enabling the window does not give the focus back.
    EXPECT_EQ(events, (std::vector<std::string>{"1 set", "1 kill", "2 set", "1 lost capture",
                                                "2 lost capture", "2 kill", "2 disabled", "2 enabled"}));
}

TEST_F(UiTest, WindowScrollBarsKeepTheirPositionInRangeAndTakeRoomFromTheClientArea) {
    std::vector<LPARAM> sizes;
    Window* view = CreateWindow(
        1, nullptr,
        [&](Window&, unsigned message, WPARAM, LPARAM l) -> LRESULT {
            if (message == WM_SIZE) sizes.push_back(l);
            return 0;
        },
        Rect{0, 0, 300, 200});
    // The limits are given high end first and still mean -10 to 10: 50 is cut to 10, while -3 is
    // kept. SetScrollPos returns the position before the call, hence 0 and then 10.
    EXPECT_TRUE(SetScrollRange(view, SB_VERT, 10, -10));
    EXPECT_EQ(SetScrollPos(view, SB_VERT, 50), 0);
    EXPECT_EQ(GetScrollPos(view, SB_VERT), 10);
    EXPECT_EQ(SetScrollPos(view, SB_VERT, -3), 10);
    // Neither 2 nor 7 names one of the window's own bars: setting is refused and reading gives 0.
    EXPECT_FALSE(SetScrollRange(view, 2, 0, 1));
    EXPECT_EQ(GetScrollPos(view, 7), 0);
    EXPECT_EQ(view->ClientRect(), (Rect{0, 0, 300, 200}));
    // Setting a range did not show a bar; this does. Each bar takes 16 from the client area, 300
    // to 284 and 200 to 184, and each sends its own WM_SIZE.
    ShowScrollBar(view, SB_VERT, true);
    ShowScrollBar(view, SB_HORZ, true);
    EXPECT_EQ(view->ClientRect(), (Rect{0, 0, 284, 184}));
    EXPECT_EQ(sizes, (std::vector<LPARAM>{MAKELPARAM(284, 200), MAKELPARAM(284, 184)}));
}

TEST_F(UiTest, HeadlessPaintsInvalidatedWindowsOnceThroughTheOffscreenContext) {
    std::vector<Rect> painted;
    int drawn = 0;
    Window* view = CreateWindow(
        1, nullptr,
        [&](Window&, unsigned message, WPARAM, LPARAM l) -> LRESULT {
            if (message == WM_PAINT) {
                auto* paint = reinterpret_cast<PaintInfo*>(l);
                EXPECT_NE(paint->dc, nullptr);
                painted.push_back(paint->dirty);
            }
            return 0;
        },
        Rect{0, 0, 300, 200});
    // Counts every use of a context, not just paints: two paints and one WithWindowDC make the 3
    // expected below.
    SetOffscreenDCProvider([&](Window&, const std::function<void(DeviceContext&)>& draw) {
        ++drawn;
        RecordingDc dc;
        draw(dc);
    });
    const Rect a{10, 10, 20, 20}, b{50, 5, 60, 15};
    InvalidateRect(view, &a);
    InvalidateRect(view, &b);  // joins the first: one paint of both
    backend_->Settle();
    // A second round with nothing newly invalidated must not paint again.
    backend_->Settle();
    ASSERT_EQ(painted.size(), 1u);
    // The smallest rectangle around both: left 10 from the first, top 5 and right 60 from the
    // second, bottom 20 from the first.
    EXPECT_EQ(painted[0], (Rect{10, 5, 60, 20}));
    InvalidateRect(view);
    UpdateWindow(view);  // paints now, not again later
    backend_->Settle();
    ASSERT_EQ(painted.size(), 2u);
    EXPECT_EQ(painted[1], (Rect{0, 0, 300, 200}));
    WithWindowDC(view, [](DeviceContext&) {});
    EXPECT_EQ(drawn, 3);
    // The provider refers to a local of this test, so it has to be taken away before the test
    // returns.
    SetOffscreenDCProvider(nullptr);
    InvalidateRect(view);
    backend_->Settle();  // nothing to paint on
    EXPECT_EQ(painted.size(), 2u);
}

}  // namespace
}  // namespace vh
