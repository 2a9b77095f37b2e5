#include "contourcore/shell/refresh_listener.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <string>

#include "contourcore/shell/new_results_check.h"
#include "platform/base/string_table.h"
#include "platform/ipc/message_endpoint.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/window.h"

namespace vh::contourcore {

namespace {

// The program's name in the socket's name: its application title in lower case ("wendal3").
constexpr int kApplicationTitleString = 57344;

vh::MessageEndpoint& Endpoint() {
    static vh::MessageEndpoint endpoint;
    return endpoint;
}

std::string ProgramName() {
    std::string name = vh::LoadResString(kApplicationTitleString);
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.empty() ? "contour" : name;
}

}  // namespace

bool OpenRefreshListener(vh::Window* frame) {
    if (!frame || Endpoint().IsOpen()) return Endpoint().IsOpen();
    // The thread gets its own copies: the name never changes while it runs, and the frame is reached by
    // its handle, which outlives the window safely.
    const std::string refreshName = vh::LoadResString(kRefreshMessageString);
    const std::uint64_t frameHandle = frame->Handle();
    std::string error;
    const bool open = Endpoint().Open(
        ProgramName(), vh::OwnSessionId(),
        [refreshName, frameHandle](const vh::IpcMessage& message) {
            if (message.name != refreshName) return;
            vh::PostMessageToHandle(frameHandle, kResultRefreshMessage,
                                    static_cast<vh::WPARAM>(message.wParam));
        },
        &error);
    if (!open)
        std::fprintf(stderr, "%s: no notice of new results from the solver: %s\n", ProgramName().c_str(),
                     error.c_str());
    return open;
}

void CloseRefreshListener() {
    Endpoint().Close();
}

bool IsRefreshListenerOpen() {
    return Endpoint().IsOpen();
}

void OnResultRefreshMessage(vh::Window& frame) {
    // Minimised or maximised, or under a modal dialog, the frame waits for the view's next focus.
    if (frame.GetShowState() != vh::ShowState::Normal || !vh::IsWindowEnabled(&frame)) return;
    CheckForNewResults();
}

}  // namespace vh::contourcore
