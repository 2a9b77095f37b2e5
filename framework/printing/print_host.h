#pragma once
// What a print job needs of the program around it: the main frame (disabled while a job runs), the
// drawing view (dialogs are placed over it; it stops painting during a job) and the program's slot for
// its one modeless tool dialog, which the progress dialog takes for the time of a job.
#include <functional>

namespace vh {
class Window;
}

namespace vh::framework {

struct PrintHost {
    vh::Window* frame = nullptr;
    vh::Window* view = nullptr;
    std::function<void(vh::Window* dialog)> setToolDialog;
    std::function<vh::Window*()> toolDialog;
    // On while a drawing job has switched the view's zoom to the print zoom.
    std::function<void(bool printing)> suspendViewPaint;
};

void SetPrintHost(PrintHost host);
const PrintHost& ActivePrintHost();

}  // namespace vh::framework
