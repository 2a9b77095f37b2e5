/*
 * Hands the text of a run to a sink line by line and turns a stop request into a return value.
 * Captions wait in a single pending slot that Pump empties, while Line and the two message
 * builders go straight to the sink without looking at the stop flag.
 */
#include "definecore/verifycore/verify_log.h"

#include <utility>

#include "platform/base/format.h"
#include "platform/base/string_table.h"

namespace vh::definecore {

namespace {

std::string Text(int stringId) {
    return stringId != 0 ? vh::LoadResString(stringId) : std::string();
}

}  // namespace

VerifyLog::VerifyLog(VerifyLineSink sink, vh::Window* owner) : sink_(std::move(sink)), owner_(owner) {}

int VerifyLog::CheckStop() {
    // The exchange clears the request as it reads it, so one request is reported by one test; a
    // caller that ignores the result runs on.
    if (!stopRequested_.exchange(false)) return 0;
    pending_.clear();
    Line(Text(kVerifyStopped));
    return 1;
}

int VerifyLog::Pump() {
    if (CheckStop()) return 0;
    if (!pending_.empty()) {
        std::string line;
        line.swap(pending_);
        Line(line);
    }
    return 1;
}

int VerifyLog::Post(std::string text) {
    pending_ = std::move(text);
    return Pump();
}

int VerifyLog::StepCaption(int stringId) {
    return Post(Text(stringId));
}

void VerifyLog::Line(const std::string& text) {
    if (sink_) sink_(text);
}

void VerifyLog::LogError(int number, int id1, int id2) {
    std::string line = Text(kVerifyErrorPrefix) + Text(id1);
    if (number != -1) line += vh::Format("%d", number);
    Line(line + Text(id2));
}

void VerifyLog::LogMessage(int text1, int number1, int text2, int number2, int text3, int number3,
                           int text4) {
    const std::string t1 = Text(text1), t2 = Text(text2), t3 = Text(text3), t4 = Text(text4);
    std::string line;
    // The last number that is not 0 picks the format, so zeros before it are still printed: 5, 0,
    // 7 writes all three, 5, 0, 0 just the 5.
    if (number3 != 0)
        line = vh::Format("%s%d%s%d%s%d%s", t1.c_str(), number1, t2.c_str(), number2, t3.c_str(), number3,
                          t4.c_str());
    else if (number2 != 0)
        line = vh::Format("%s%d%s%d%s%s", t1.c_str(), number1, t2.c_str(), number2, t3.c_str(), t4.c_str());
    else if (number1 != 0)
        line = vh::Format("%s%d%s%s%s", t1.c_str(), number1, t2.c_str(), t3.c_str(), t4.c_str());
    else
        line = t1 + t2 + t3 + t4;
    Line(line);
}

}  // namespace vh::definecore
