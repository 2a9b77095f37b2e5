/*
 * Runs one body at a time on a thread; a finished body still blocks the next Start until Join has
 * been called.
 */
#include "solvecore/run_thread.h"

#include <new>
#include <system_error>

namespace vh::solvecore {

bool RunThread::Start(std::function<void()> body) {
    if (thread_.joinable()) return false;
    // Set before the thread exists: a short body could otherwise clear the flag first and leave it
    // true after its end.
    working_.store(true);
    try {
        thread_ = std::thread([this, body = std::move(body)] {
            body();
            working_.store(false);
        });
    } catch (const std::system_error&) {
        working_.store(false);
        return false;
    } catch (const std::bad_alloc&) {
        working_.store(false);
        return false;
    }
    return true;
}

void RunThread::Join() {
    if (thread_.joinable()) thread_.join();
    working_.store(false);
}

}  // namespace vh::solvecore
