#pragma once
// Reading and writing a problem's two files, the drawing file and the product's data file, and fitting
// a drawing to the problem by the product's fitter when no drawing file could be read.
#include <functional>
#include <string>

namespace vh::framework {
class FileReader;
}

namespace vh::definecore {

// What OpenProblemFile reads: the product's own data file, another product's mesh (its page and scale
// from the drawing file beside it) or a file of the older text format (page and scale always fitted).
constexpr int kOpenOwnDataFile = 1;
constexpr int kImportStressMesh = 2;
constexpr int kImportSeepageMesh = 3;
constexpr int kImportOlderFile = 4;
constexpr int kImportThermalMesh = 5;

// The product's reader of imported files (types 2 to 5) into the problem just reset: 1, or 0 with the
// offending line in `line`.
using ImportFileReader = std::function<int(vh::framework::FileReader& file, std::string& line, int type)>;
void SetImportFileReader(ImportFileReader reader);

// Fits page and scale to everything the product's problem holds, when no drawing file gave them: 1, or 0
// when there is nothing to fit to. A product with a mesh has its mesh layer's, which fits them to the used
// nodes; none installed fits nothing.
using ProblemPageFitter = std::function<int()>;
void SetProblemPageFitter(ProblemPageFitter fitter);

// Writes the drawing file and the data file of g_dataFilePath. Both are written to temporary files first
// and put in place only when both are complete, so a failed save leaves the old files as they were; the
// modified flag is cleared only then. 1, or 0 after a message.
int SaveProblemFiles();

// Reads the drawing file (the product's own loader's, if it has one) and then the data file of
// g_dataFilePath into the problem just reset. A drawing file that is missing or cannot be read never stops
// the opening: the user is told once the data file has been read, and page and scale are fitted to the
// problem. 1 when the problem was read; 0 after a message, with a new empty problem standing (nothing of a
// file read half-way is kept).
int OpenProblemFile(int type);

// The built-in view font, then page and scale fitted to the problem by the installed fitter. 1, or 0 when
// there is nothing to fit to or no fitter is installed (nothing fitted).
int GenerateDrawingSettings();

}  // namespace vh::definecore
