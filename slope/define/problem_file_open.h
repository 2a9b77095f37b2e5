#pragma once
// Opening a slope problem's files in the DEFINE program: the drawing file first (page, scale, view,
// texts, pictures), then the data file, or another product's mesh or the older product's settings file
// brought in as a new problem.
#include <string>

namespace vh::framework {
class FileReader;
}

namespace vh::slope {

struct SlopeProblem;

// What OpenSlopeProblemFile reads at problem.dataFilePath.
constexpr int kOpenSlopeDataFile = 1;
constexpr int kImportSeepageMesh = 2;   // the mesh of a seepage data file
constexpr int kImportStressMesh = 3;    // the mesh of a stress data file
constexpr int kImportSettingsFile = 4;  // a problem of the older slope product

// A reader of an imported file: it reads the open file into the problem just reset; 1, or 0 with the
// offending line in `line`.
using SlopeImportReader = int (*)(vh::framework::FileReader& file, SlopeProblem& problem, std::string& line);

// The readers of the File/Import kinds, which the program's key-in module provides: the mesh of another
// product (types 2 and 3) and the older settings file (type 4). A type whose reader is missing is not
// opened at all.
struct SlopeImportReaders {
    SlopeImportReader mesh = nullptr;
    SlopeImportReader settingsFile = nullptr;
};

// Opens the file of `type` at problem.dataFilePath into the problem, which the caller has reset; a mesh
// read sets the mesh flag and the pore-pressure option of the other product's results. A drawing file that is
// missing or cannot be read never stops the open: the user is told and page and scale are generated. 1 when
// the problem was read. 0 after a message: the data file could not be opened or read (a new, untitled problem
// then stands), or the problem could not be reset (the open stops there); also 0, with nothing changed, for
// an unknown type or an import whose reader is missing.
int OpenSlopeProblemFile(SlopeProblem& problem, int type, const SlopeImportReaders& imports = {});

}  // namespace vh::slope
