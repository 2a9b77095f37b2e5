#pragma once
// How the seepage engine talks to whoever drives it (the program shell, a coupling driver, a test). The
// messages go through the message sink of the finite-element numerics, so the engine and the equation
// solvers report alike; the progress sink takes the panel lines and graph points.
#include <functional>
#include <string_view>

// Shows the string-table message `stringId` followed by `extra` (an offending line, an element number).
using SeepageMessageSink = void (*)(int stringId, std::string_view extra);

// Installs the message sink and the seepage run flag (IsSeepageRunActive) as the callbacks of the
// finite-element numerics. Call before a run and before loading.
void ConnectSeepageEngine(SeepageMessageSink sink);

struct SeepageProgressSink {
    std::function<void(std::string_view line)> panelLine;
    std::function<void(int step, int iteration, float vectorNorm, float percentChange)> graphPoint;
};

// Installs the progress sink; missing members drop their output.
void SetSeepageProgressSink(SeepageProgressSink sink);

void ReportSeepageMessage(int stringId, std::string_view extra = {});
void ReportSeepagePanelLine(std::string_view line);
void ReportSeepageGraphPoint(int step, int iteration, float vectorNorm, float percentChange);

// The "Error" box of an element whose Jacobian is zero or negative: string 1194 (finite) or 1196
// (infinite), the 1-based element number, then string 1195 or 1197.
void ReportElementAreaError(int elementNumber, bool infinite);
