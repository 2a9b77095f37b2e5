#pragma once
// Reading and writing a problem's two files, the drawing file and the product's data file, and fitting
// a drawing to the mesh when no drawing file could be read.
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
using ImportFileReader = int (*)(vh::framework::FileReader& file, std::string& line, int type);
void SetImportFileReader(ImportFileReader reader);

// Writes the drawing file and the data file of g_dataFilePath. Both are written to temporary files first
// and put in place only when both are complete, so a failed save leaves the old files as they were; the
// modified flag is cleared only then. 1, or 0 after a message.
int SaveProblemFiles();

// Reads the drawing file and then the data file of g_dataFilePath into the problem just reset. A drawing
// file that is missing or cannot be read never stops the opening: page and scale are fitted to the mesh.
// 1 when the problem was read; 0 after a message, with a new empty problem standing (nothing of a file
// read half-way is kept).
int OpenProblemFile(int type);

// The built-in view font, then page and scale fitted to the used nodes with the engineering units the
// unit weight of water suggests. 1, or 0 when the problem has no node (nothing fitted).
int GenerateDrawingSettings();

// The same for a product whose drawing is not fitted to the node table (one without a mesh): the built-in
// view font, then page and scale fitted to the rectangle with the engineering units `unitWeight` suggests.
// 1, or 0 when the rectangle is empty (xMin > xMax or yMin > yMax: nothing fitted).
int GenerateDrawingSettings(double unitWeight, double xMin, double yMin, double xMax, double yMax);

}  // namespace vh::definecore
