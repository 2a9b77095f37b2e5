/*
 * Turns the arguments into a data-file path and, under one policy, a master session; without
 * arguments the defaults stand and hasPath stays false.
 */
#include "solvecore/command_line.h"

#include "framework/core/shared_routines.h"

namespace vh::solvecore {

namespace {
constexpr std::size_t kMaxPath = 259;
}

SolverCommandLine ParseSolverCommandLine(CommandLinePolicy policy, int argc, char** argv) {
    SolverCommandLine line;
    if (argc < 2) return line;
    line.hasPath = true;
    if (policy == CommandLinePolicy::PathAndMaster) {
        line.path = argv[1];
        if (argc > 2) line.master = vh::ParseSessionId(argv[2]);
    } else {
        for (int i = 1; i < argc; ++i) {
            if (i > 1) line.path += ' ';
            line.path += argv[i];
        }
    }
    // Quotes go before the cut, so they do not use up any of the 259 characters.
    vh::framework::StripQuotes(line.path);
    if (line.path.size() > kMaxPath) line.path.resize(kMaxPath);
    return line;
}

}  // namespace vh::solvecore
