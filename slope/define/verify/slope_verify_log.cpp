/*
 * Puts together the error and warning lines of a verify run from string-table texts and numbers.
 * The public functions differ in prefix, count of numbers and cutting, but their lines all go
 * through Report, which hands back the pump's answer so that a caller can end the run on 0.
 */
#include "slope/define/verify/slope_verify_log.h"

#include "definecore/verifycore/verify_log.h"
#include "platform/base/string_table.h"

namespace vh::slope {

namespace {

std::string Text(int id) {
    return id != 0 ? vh::LoadResString(id) : std::string();
}

std::string Prefix() {
    return Text(vh::definecore::kVerifyErrorPrefix);
}

// The line is written and counted before the pump, so a finding stays in the total even when the
// user stops right there.
int Report(vh::definecore::VerifyLog& log, const std::string& line) {
    log.Line(line);
    log.CountError();
    return log.Pump();
}

}  // namespace

std::string CutAfterFirstFullStop(const std::string& line) {
    const std::size_t stop = line.find('.');
    return stop == std::string::npos ? line : line.substr(0, stop + 1);
}

int LogSlopeVerifyErrorText(vh::definecore::VerifyLog& log, int n, int text1, int text2) {
    std::string line = Prefix() + Text(text1);
    if (n != -1) line += std::to_string(n);
    return Report(log, line + Text(text2));
}

int LogSlopeVerifyError(vh::definecore::VerifyLog& log, int a, int b, int text1, int text2, int text3) {
    return Report(log, CutAfterFirstFullStop(Text(text1) + std::to_string(a) + Text(text2) +
                                             std::to_string(b) + Text(text3)));
}

// The prefix is added after the cut, so a full stop in it could not shorten the message.
int LogSlopeVerifyErrorPair(vh::definecore::VerifyLog& log, int a, int b, int text1, int text2, int text3) {
    return Report(log, Prefix() + CutAfterFirstFullStop(Text(text1) + std::to_string(a) + Text(text2) +
                                                        std::to_string(b) + Text(text3)));
}

int LogSlopeVerifyErrorTriple(vh::definecore::VerifyLog& log, int a, int b, int c, int text1, int text2,
                              int text3, int text4) {
    return Report(log, Prefix() + CutAfterFirstFullStop(Text(text1) + std::to_string(a) + Text(text2) +
                                                        std::to_string(b) + Text(text3) + std::to_string(c) +
                                                        Text(text4)));
}

// The text needs a full stop of its own: "Check data." is built up to "Check data.00" and cut
// back, while without the stop the zeros would stay.
int LogSlopeVerifyWarning(vh::definecore::VerifyLog& log, int text) {
    return LogSlopeVerifyError(log, 0, 0, text, 0, 0);
}

}  // namespace vh::slope
