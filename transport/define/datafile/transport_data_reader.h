#pragma once
// The DEFINE program's reading of the transport data file (.mrn), through the shared reader, which also
// takes the mesh of a transport problem from a seepage data file (.wnd) by that file's own rows: sections
// in any order, sections it does not know passed over, transport files of versions 2, 3 and 4 with their
// fix-ups.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "definecore/problem/problem_state.h"

namespace vh::framework {
class FileReader;
}  // namespace vh::framework

namespace vh::transport {

// How the file is taken.
enum class TransportOpenType {
    NewFromSeepage = 1,     // a new problem on the mesh of a seepage data file
    UpdateFromSeepage = 2,  // the current problem with the mesh of a seepage data file
    OwnFile = 3,            // a transport data file
};

// String ids of the reader's messages.
constexpr int kTransportProgramCaption = 1031;           // "Mirren DEFINE"
constexpr int kTransportEarlierFunctionsMessage = 1680;  // a transport file before version 3 with functions
constexpr int kTransportEarlierSeepageMessage = 1681;    // a seepage file before version 4 for a new problem

struct TransportReadHooks {
    // Asked once, at the first node of a seepage file with a concentration: whether those concentrations
    // become "C" boundary conditions (the argument says the problem is being updated). No hook: no.
    std::function<bool(bool update)> useSeepageConcentrations;
};

struct TransportReadReport {
    // The node pairs of the qm sides an update had to drop, their side gone from the new mesh.
    std::vector<std::pair<int, int>> droppedSides;
};

// Reads a whole file into `problem` by the open type: 1 read, 0 refused with the offending line in `line`
// (the last line read when the file ends early), -1 a seepage file too old for a new problem (after its
// message). On 0 and -1 the problem is as it was. Refused: a cut-off file, a line a section needs that is
// missing or short, a record number out of order or outside its count, a count or number that cannot
// index its table, a non-finite number, a type or review no node has, colours for more materials than
// the file has, an edge row naming a side the mesh does not have.
int ReadTransportProblemData(vh::framework::FileReader& file, std::string& line,
                             vh::definecore::ProblemState& problem, TransportOpenType type,
                             const TransportReadHooks& hooks = {}, TransportReadReport* report = nullptr);

}  // namespace vh::transport
