#include "platform/ui/backend.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/ui/dialog.h"
#include "platform/ui/headless_backend.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/print_dialog.h"
#include "platform/ui/ui_state.h"

namespace vh {

void MarkInterfaceThread();  // message_queue.cpp
void ShutdownQueue();

namespace {

std::unique_ptr<Backend>& Installed() {
    static std::unique_ptr<Backend> backend;
    return backend;
}

BackendFactory& DisplayFactory() {
    static BackendFactory factory;
    return factory;
}

std::atomic<unsigned long> g_runStarts{0};
std::atomic<unsigned long> g_runEnds{0};

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

Backend& ActiveBackend() {
    std::unique_ptr<Backend>& backend = Installed();
    if (!backend) backend = std::make_unique<HeadlessBackend>(std::vector<ScriptStep>{}, std::cout);
    return *backend;
}

void InstallBackend(std::unique_ptr<Backend> backend) {
    Installed() = std::move(backend);
    SetMessageBoxHandler(
        [](Window* owner, const std::string& text, const std::string& caption, unsigned style) {
            // A box asked for by another thread (a failure in work that runs beside the interface) is
            // shown by the interface thread, which owns the windows; the asking thread waits for it.
            const LRESULT answer = CallOnInterfaceThread([&] {
                return static_cast<LRESULT>(ActiveBackend().MessageBox(owner, text, caption, style));
            });
            return answer != 0 ? static_cast<int>(answer) : DefaultMessageBoxAnswer(style);
        });
    SetWakeHandler([] { ActiveBackend().Wake(); });
}

void RegisterDisplayBackend(BackendFactory factory) {
    DisplayFactory() = std::move(factory);
}

std::string StartUi() {
    MarkInterfaceThread();
    const char* choice = std::getenv("VARNHOLT_UI");
    const bool forcedHeadless = choice && std::strcmp(choice, "headless") == 0;
    const bool forcedDisplay = choice && std::strcmp(choice, "qt") == 0;
    std::unique_ptr<Backend> backend;
    if (DisplayFactory() && !forcedHeadless && (forcedDisplay || HaveDisplay())) backend = DisplayFactory()();
    if (!backend) backend = HeadlessBackend::FromEnvironment();
    std::string name = backend->Name();
    InstallBackend(std::move(backend));
    return name;
}

void ShutdownUi() {
    ShutdownQueue();
    UiState& state = State();
    state.modal.clear();
    for (std::uint64_t handle : TopLevelHandles()) DestroyWindow(FindWindowByHandle(handle));
    CollectDestroyedWindows();
    state.bars.clear();
    SetMessageBoxHandler(nullptr);
    // The backend (and a toolkit it owns) goes now, not among the static objects at exit.
    Installed().reset();
}

namespace {
OffscreenDCProvider& Provider() {
    static OffscreenDCProvider provider;
    return provider;
}
}  // namespace

void SetOffscreenDCProvider(OffscreenDCProvider provider) {
    Provider() = std::move(provider);
}
const OffscreenDCProvider& ActiveOffscreenDCProvider() {
    return Provider();
}

void SignalRunStarted() {
    ++g_runStarts;
}

unsigned long RunStartCount() {
    return g_runStarts.load();
}

void SignalRunEnded() {
    ++g_runEnds;
    // The backend's loop may sleep: a backend that waits only on messages is woken.
    if (Installed()) Installed()->Wake();
}

unsigned long RunEndCount() {
    return g_runEnds.load();
}

void Backend::ProcessEvents() {
    PumpPendingMessages();
}

bool RunFileDialog(FileDialogRequest& request) {
    return ActiveBackend().FileDialog(request);
}
bool RunColourDialog(ColourDialogRequest& request) {
    return ActiveBackend().ColourDialog(request);
}
bool RunFontDialog(FontDialogRequest& request) {
    return ActiveBackend().FontDialog(request);
}
bool RunPrintDialog(PrintDialogRequest& request) {
    if (request.templateId != 0) return RunTemplatePrintDialog(request);
    return ActiveBackend().PrintDialog(request);
}

std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
    // A dot in the file name, even a last one, is the user's own extension; a dot in a folder is not.
    if (extension.empty() || FileNamePart(path).find('.') != std::string_view::npos) return path;
    return path + "." + extension;
}

}  // namespace vh
