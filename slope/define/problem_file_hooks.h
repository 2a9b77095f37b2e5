#pragma once
// What the DEFINE core's open sequence asks of the slope product: the readers of the files File/Import
// brings in as a new problem (another product's mesh, the older product's settings file), a look at such
// a file before the open problem is given up for it, and the page fitted to a problem opened without a
// drawing file.
#include <string>

namespace vh::framework {
class FileReader;
}

namespace vh::slope {

struct SlopeProblem;

// A reader of an imported file: it reads the open file into the problem just reset; 1, or 0 with the
// offending line in `line`.
using SlopeImportReader = int (*)(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line);

// The readers of the File/Import kinds, which the program's key-in module provides: the mesh of another
// product and the older settings file. A kind whose reader is missing is not read at all.
struct SlopeImportReaders {
    SlopeImportReader mesh = nullptr;
    SlopeImportReader settingsFile = nullptr;
};

// Reads the open file of the import `type` (definecore's numbering: a stress or a seepage mesh, or the
// older settings file) into the problem just reset; a mesh read sets the mesh flag and the pore-pressure
// option of the other product's results. 1; 0 with the offending line in `line`, or with nothing read for
// a type without its reader.
int ReadSlopeImport(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line, int type,
                    const SlopeImportReaders& imports);

// Whether the file at `path` may be imported as `type`, looked at before the open problem is given up: a
// file taken as a mesh that holds no node is refused with a message naming it (0). A file the reader
// cannot read is left to the open, which names its line. 1 otherwise.
int AcceptSlopeImport(const std::string& path, int type, const SlopeImportReaders& imports);

// Page and scale fitted to the problem's points and imported mesh nodes, with the engineering units its
// unit weight of water suggests. 1, or 0 when it has neither (the page stays as the reset left it).
int FitPageToSlopeProblem(const SlopeProblem& problem);

}  // namespace vh::slope
