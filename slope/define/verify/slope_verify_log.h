#pragma once
// The lines a slope Verify run writes for what it finds: an error line with one number, the warning
// lines (whose texts carry their own prefix) and the error lines naming two or three numbers. Texts are
// string ids (0: none). Every line counts in the run's summary, warnings included. The lines that name
// two or more numbers end at the first full stop of the whole line, so a long message keeps only its
// first sentence. Each returns what the log's pump returns: 0 when the user stopped the run.
#include <string>

namespace vh::definecore {
class VerifyLog;
}

namespace vh::slope {

// The line of two or more numbers cut behind its first full stop (kept); one without a stop stands whole.
std::string CutAfterFirstFullStop(const std::string& line);

// "   ERROR:  " text1, n, text2; with n = -1 the number is left out.
int LogSlopeVerifyErrorText(vh::definecore::VerifyLog& log, int n, int text1, int text2);
// text1, a, text2, b, text3 without a prefix, cut.
int LogSlopeVerifyError(vh::definecore::VerifyLog& log, int a, int b, int text1, int text2, int text3);
// "   ERROR:  " text1, a, text2, b, text3, cut.
int LogSlopeVerifyErrorPair(vh::definecore::VerifyLog& log, int a, int b, int text1, int text2, int text3);
// "   ERROR:  " text1, a, text2, b, text3, c, text4, cut.
int LogSlopeVerifyErrorTriple(vh::definecore::VerifyLog& log, int a, int b, int c, int text1, int text2,
                              int text3, int text4);
// A warning text logged on its own (its two trailing zeros fall to the cut).
int LogSlopeVerifyWarning(vh::definecore::VerifyLog& log, int text);

}  // namespace vh::slope
