#pragma once
// The interface thread's message queue: posting from any thread, a blocking send that a calculation
// thread uses to wait for the interface thread's answer, timers and idle processing. The backends run the
// loops; procedures only post, send, set timers and quit.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/ui/window.h"

namespace vh {

// Posts the message to the window's procedure; safe from any thread. A message for a window that is
// destroyed before it is taken is dropped. False when the interface has shut down.
bool PostMessage(Window* window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// The same by the window's handle: a thread that may outlive the window keeps its handle, not the window.
bool PostMessageToHandle(std::uint64_t handle, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// Calls the window's procedure and returns its result. From another thread the call waits until the
// interface thread has run it; it returns 0 when the window is gone or the interface shuts down meanwhile.
LRESULT SendMessage(Window* window, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// The same by the window's handle, for a thread that may outlive the window (0 when it is gone).
LRESULT SendMessageToHandle(std::uint64_t handle, unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
// Runs the call on the interface thread and returns its result: at once on that thread; from another
// the caller waits until the interface thread has taken the call from its queue. 0 when the interface
// shuts down first.
LRESULT CallOnInterfaceThread(const std::function<LRESULT()>& call);
// Ends the outermost message loop with the exit code.
void PostQuitMessage(int exitCode);

// Timers: WM_TIMER with the id in wParam, every elapse milliseconds until killed. Setting an existing id
// again restarts it.
bool SetTimer(Window* window, unsigned id, unsigned elapseMs);
bool KillTimer(Window* window, unsigned id);

// The program's idle processing: called with 0, 1, 2, ... while it answers true, each time the queue
// has run empty.
void SetIdleHandler(std::function<bool(int count)> handler);
// Runs it now until it answers false (RunIdleUpdates of the programs).
void RunIdleHandler();

// True on the thread that set up the interface.
bool IsInterfaceThread();

// --- For the backends ---------------------------------------------------------------------------------

// Takes one posted or sent message and dispatches it (dialog-message routing and accelerators first).
// False when the queue was empty.
bool PumpOneMessage();
// Dispatches every message that is waiting now, then the timers that are due. Returns how many ran.
int PumpPendingMessages();
// Fires the timers whose time has come.
int FireDueTimers();
std::optional<std::chrono::steady_clock::time_point> NextTimerDue();
// Blocks until a message is posted or the deadline passes. True when a message waits.
bool WaitForMessage(std::chrono::steady_clock::time_point deadline);
// Set when WM_QUIT has been taken; the code passed to PostQuitMessage.
bool QuitRequested(int* exitCode = nullptr);
// Called from any thread after a post, so that a backend blocked in its own loop wakes up.
void SetWakeHandler(std::function<void()> wake);

// Releases the memory of destroyed windows once no procedure runs (called by the loops).
void CollectDestroyedWindows();

}  // namespace vh
