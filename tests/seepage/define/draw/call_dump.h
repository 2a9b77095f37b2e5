#pragma once
// A recording's calls as compact text, one line per call with the state that call depends on, so a
// drawing can be compared with a hand-checked expectation line by line.
#include <string>
#include <vector>

#include "platform/gdi/recording_dc.h"

std::string DumpCall(const vh::DrawCall& call);
std::string DumpCalls(const std::vector<vh::DrawCall>& calls);

// Expected and actual text, compared line by line; the first difference is reported with its line number.
void ExpectSameLines(const std::string& expected, const std::string& actual);
