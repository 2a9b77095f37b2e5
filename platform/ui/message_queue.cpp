/*
 * Carries messages, blocking calls and timers to the interface thread, which alone runs window
 * procedures here once it is marked. Other threads add to one locked queue and wake the backend; a
 * blocking sender then waits on a slot until the pump or the shut-down fills it. PumpOneMessage
 * takes entries in order and offers posted keys to dialogs and accelerators before the target
 * window. Timers, the idle handler and the quit state have no lock in use by the pump and belong
 * to the interface thread.
 */
#include "platform/ui/message_queue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/ui/commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/ui_state.h"

namespace vh {

namespace {

// Where a blocked sender waits for its result. Sender and queue entry share ownership, so the slot
// lasts until both have let go of it.
struct SendSlot {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    LRESULT result = 0;
};

// One queue entry of four sorts, told apart by quit, call and send in the order PumpOneMessage
// tests them; with none set it is a plain post.
struct Posted {
    std::uint64_t handle = 0;
    unsigned message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    std::shared_ptr<SendSlot> send;  // set for a blocking send from another thread
    bool quit = false;
    int exitCode = 0;
    // Points at the caller's own function object, which stays alive because the caller blocks
    // until the slot is finished.
    const std::function<LRESULT()>* call = nullptr;  // run instead of a window's procedure (with send)
};

struct Timer {
    std::uint64_t handle;
    unsigned id;
    std::chrono::milliseconds elapse;
    std::chrono::steady_clock::time_point due;
};

struct Queue {
    // Guards the messages, the shutdown flag and the identity of the interface thread.
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<Posted> messages;
    bool shutdown = false;
    // The backend's wake-up, called from any thread. It is called and replaced only under wakeMutex, so a
    // shut-down that clears it waits for a call in progress and the backend it reaches outlives the call.
    std::mutex wakeMutex;
    std::function<void()> wake;
    std::thread::id interfaceThread;
    bool haveInterfaceThread = false;
    // Interface-thread only.
    bool quit = false;
    int exitCode = 0;
    std::vector<Timer> timers;
    std::function<bool(int)> idle;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

// The flag is set under the slot's mutex, so a sender about to wait either sees it or gets the
// notification.
void Finish(SendSlot& slot, LRESULT result) {
    std::lock_guard lock(slot.mutex);
    slot.result = result;
    slot.finished = true;
    slot.done.notify_all();
}

// The handler runs with wakeMutex held, so it must not post a message, set a timer or replace the
// handler: each would lock the same mutex again.
void Wake(Queue& q) {
    std::lock_guard lock(q.wakeMutex);
    if (q.wake) q.wake();
}

bool Enqueue(Posted posted) {
    Queue& q = TheQueue();
    {
        std::lock_guard lock(q.mutex);
        if (q.shutdown) return false;
        q.messages.push_back(std::move(posted));
    }
    // The queue's lock is released by now, so a woken thread can take the message at once and the
    // two mutexes are never held together here.
    q.arrived.notify_all();
    Wake(q);
    return true;
}

bool IsKeyMessage(unsigned message) {
    return message == WM_KEYDOWN || message == WM_CHAR || message == WM_KEYUP;
}

// A window counts as inside itself; a null window is inside nothing.
bool IsInside(const Window* window, const Window* ancestor) {
    for (; window; window = window->Parent()) {
        if (window == ancestor) return true;
    }
    return false;
}

// Bits 24 to 26 of a key message's lParam hold the modifiers: 0x05000000 gives 5.
unsigned CurrentModifiers(LPARAM lParam) {
    return static_cast<unsigned>(lParam >> 24) & 7;
}

// Keys go to the dialog that holds the focus, then to the main window's accelerators.
bool Route(Window& window, unsigned message, WPARAM wParam, LPARAM lParam) {
    // True means the key is used up; on false PumpOneMessage dispatches the message to its window.
    if (!IsKeyMessage(message)) return false;
    Window* focus = GetFocus();
    if (Dialog* modeless = ActiveModelessDialog(); modeless && IsInside(focus, modeless)) {
        if (IsDialogMessage(*modeless, message, wParam, lParam)) return true;
        return false;  // the main window's accelerators do not fire while the tool dialog works
    }
    if (Dialog* top = TopmostDialog(); top && IsInside(&window, top)) {
        return IsDialogMessage(*top, message, wParam, lParam);
    }
    // The panel's answer is final: a key it does not use goes to the window, not to the
    // accelerators.
    if (Dialog* panel = ChildDialogHolding(focus)) return IsDialogMessage(*panel, message, wParam, lParam);
    int command = 0;
    Window* main = MainWindow();
    // Only the key-down is looked up, so the WM_CHAR and WM_KEYUP of the same key do not run the
    // command again.
    if (message == WM_KEYDOWN && main &&
        FindAccelerator(main, static_cast<unsigned>(wParam), CurrentModifiers(lParam), &command)) {
        InvokeCommand(main, command);
        return true;
    }
    return false;
}

}  // namespace

bool IsInterfaceThread() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    // Until a thread is marked, every thread counts as the interface thread, so sends run directly
    // instead of waiting for a pump.
    return !q.haveInterfaceThread || q.interfaceThread == std::this_thread::get_id();
}

// Called by StartUi.
void MarkInterfaceThread() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.interfaceThread = std::this_thread::get_id();
    q.haveInterfaceThread = true;
    // Clears what an earlier shut-down or quit left behind, so the interface can be started again.
    q.shutdown = false;
    q.quit = false;
    q.exitCode = 0;
}

// Called by ShutdownUi: every waiting sender gets 0, later posts are refused.
void ShutdownQueue() {
    Queue& q = TheQueue();
    std::deque<Posted> left;
    {
        std::lock_guard lock(q.mutex);
        // Refusing new entries and taking the old ones happen under one lock, so no sender can
        // slip in between and wait for ever.
        q.shutdown = true;
        left.swap(q.messages);
    }
    {
        std::lock_guard lock(q.wakeMutex);
        q.wake = nullptr;
    }
    for (Posted& p : left) {
        if (p.send) Finish(*p.send, 0);
    }
    q.timers.clear();
    q.idle = nullptr;
}

bool PostMessage(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!window) return false;
    // The handle is stored, not the pointer: if the window is gone when its turn comes, the lookup
    // finds nothing and the message is dropped.
    return Enqueue(Posted{window->Handle(), message, wParam, lParam, nullptr, false, 0});
}

bool PostMessageToHandle(std::uint64_t handle, unsigned message, WPARAM wParam, LPARAM lParam) {
    return handle != 0 && Enqueue(Posted{handle, message, wParam, lParam, nullptr, false, 0});
}

LRESULT SendMessage(Window* window, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (!window) return 0;
    // Runs at once, ahead of anything queued. Waiting on the queue here would block the very
    // thread that empties it.
    if (IsInterfaceThread()) return window->IsDestroyed() ? 0 : window->Dispatch(message, wParam, lParam);
    return SendMessageToHandle(window->Handle(), message, wParam, lParam);
}

LRESULT SendMessageToHandle(std::uint64_t handle, unsigned message, WPARAM wParam, LPARAM lParam) {
    if (handle == 0) return 0;
    if (IsInterfaceThread()) {
        Window* window = FindWindowByHandle(handle);
        return window && !window->IsDestroyed() ? window->Dispatch(message, wParam, lParam) : 0;
    }
    auto slot = std::make_shared<SendSlot>();
    if (!Enqueue(Posted{handle, message, wParam, lParam, slot, false, 0})) return 0;
    std::unique_lock lock(slot->mutex);
    // Ends only when the message is pumped or the queue is shut down, so the interface thread must
    // not itself be waiting for this one.
    slot->done.wait(lock, [&] { return slot->finished; });
    return slot->result;
}

LRESULT CallOnInterfaceThread(const std::function<LRESULT()>& call) {
    if (IsInterfaceThread()) return call();
    auto slot = std::make_shared<SendSlot>();
    Posted posted;
    posted.send = slot;
    posted.call = &call;
    if (!Enqueue(std::move(posted))) return 0;
    std::unique_lock lock(slot->mutex);
    slot->done.wait(lock, [&] { return slot->finished; });
    return slot->result;
}

void PostQuitMessage(int exitCode) {
    // Queued like any message, so what was posted earlier still runs first.
    Enqueue(Posted{0, WM_QUIT, 0, 0, nullptr, true, exitCode});
}

bool SetTimer(Window* window, unsigned id, unsigned elapseMs) {
    if (!window || window->IsDestroyed()) return false;
    // Setting an id the window already uses replaces that timer and restarts its time.
    KillTimer(window, id);
    // An interval of 0 becomes 1 ms.
    auto elapse = std::chrono::milliseconds(std::max(1u, elapseMs));
    Queue& q = TheQueue();
    q.timers.push_back(Timer{window->Handle(), id, elapse, std::chrono::steady_clock::now() + elapse});
    // A backend that sleeps until its next timer learns of the new one.
    Wake(q);
    return true;
}

bool KillTimer(Window* window, unsigned id) {
    if (!window) return false;
    auto& timers = TheQueue().timers;
    auto it = std::remove_if(timers.begin(), timers.end(),
                             [&](const Timer& t) { return t.handle == window->Handle() && t.id == id; });
    // Must be read before the erase, which invalidates the iterator.
    bool found = it != timers.end();
    timers.erase(it, timers.end());
    return found;
}

void KillWindowTimers(const Window& window) {
    auto& timers = TheQueue().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& t) { return t.handle == window.Handle(); }),
                 timers.end());
}

void SetIdleHandler(std::function<bool(int)> handler) {
    TheQueue().idle = std::move(handler);
}

void RunIdleHandler() {
    auto idle = TheQueue().idle;  // a copy: the handler may replace itself
    if (!idle) return;
    // Calls with 0, 1, 2 and so on until the handler returns false. The cap of 1000 hands control
    // back even if it never does.
    for (int count = 0; count < 1000 && idle(count); ++count) {
    }
}

bool PumpOneMessage() {
    Queue& q = TheQueue();
    Posted posted;
    {
        // The lock covers only the removal; handlers run without it and can post messages
        // themselves.
        std::lock_guard lock(q.mutex);
        if (q.messages.empty()) return false;
        posted = std::move(q.messages.front());
        q.messages.pop_front();
    }
    if (posted.quit) {
        q.quit = true;
        q.exitCode = posted.exitCode;
        return true;
    }
    // Tested before the window lookup, because a call has no window and its handle is 0.
    if (posted.call) {
        Finish(*posted.send, (*posted.call)());
        CollectDestroyedWindows();
        return true;
    }
    Window* window = FindWindowByHandle(posted.handle);
    // A send goes straight to the window procedure, past dialogs and accelerators. A vanished
    // window still gives 0, so its sender is released.
    if (posted.send) {
        Finish(*posted.send, window ? window->Dispatch(posted.message, posted.wParam, posted.lParam) : 0);
    } else if (window && !Route(*window, posted.message, posted.wParam, posted.lParam)) {
        window->Dispatch(posted.message, posted.wParam, posted.lParam);
    }
    CollectDestroyedWindows();
    return true;
}

int FireDueTimers() {
    Queue& q = TheQueue();
    auto now = std::chrono::steady_clock::now();
    // Handlers may set or kill timers and so change the list; the due ones are noted first and
    // dispatched from this copy.
    std::vector<std::pair<std::uint64_t, unsigned>> due;
    for (Timer& t : q.timers) {
        if (t.due <= now) {
            due.emplace_back(t.handle, t.id);
            // Counted from now, not from the missed time, so late ticks do not pile up: a 100 ms
            // timer due at 1000 and seen at 1350 fires once and is next due at 1450.
            t.due = now + t.elapse;
        }
    }
    int fired = 0;
    for (auto [handle, id] : due) {
        if (Window* window = FindWindowByHandle(handle)) {
            window->Dispatch(WM_TIMER, id, 0);
            ++fired;
        }
    }
    CollectDestroyedWindows();
    return fired;
}

int PumpPendingMessages() {
    Queue& q = TheQueue();
    size_t waiting;
    {
        std::lock_guard lock(q.mutex);
        waiting = q.messages.size();
    }
    int ran = 0;
    // Only what waits now: a handler that posts again does not keep this call busy. A quit met here
    // ends the pass; one that ended the loop before does not, or a thread still sending to the
    // interface after the loop would wait for ever on a caller that waits for that thread.
    const bool quitBefore = q.quit;
    for (size_t i = 0; i < waiting && (quitBefore || !q.quit) && PumpOneMessage(); ++i) ++ran;
    // No timer fires once a quit has been taken, whether in this pass or before.
    if (!q.quit) ran += FireDueTimers();
    return ran;
}

// Empty without timers; the time may already have passed.
std::optional<std::chrono::steady_clock::time_point> NextTimerDue() {
    std::optional<std::chrono::steady_clock::time_point> next;
    for (const Timer& t : TheQueue().timers) {
        if (!next || t.due < *next) next = t.due;
    }
    return next;
}

bool WaitForMessage(std::chrono::steady_clock::time_point deadline) {
    Queue& q = TheQueue();
    std::unique_lock lock(q.mutex);
    // Timers do not end this wait, so a caller that has some must choose a deadline no later than
    // the next one. False means no message is there.
    return q.arrived.wait_until(lock, deadline, [&] { return !q.messages.empty() || q.shutdown; }) &&
           !q.messages.empty();
}

bool QuitRequested(int* exitCode) {
    Queue& q = TheQueue();
    // Written even when no quit was requested; the code is then 0.
    if (exitCode) *exitCode = q.exitCode;
    return q.quit;
}

void SetWakeHandler(std::function<void()> wake) {
    Queue& q = TheQueue();
    std::lock_guard lock(q.wakeMutex);
    // An empty function switches the wake-ups off.
    q.wake = std::move(wake);
}

}  // namespace vh
