/*
 * Connects the shared file commands and import code to the seepage readers. RouteFileCommand fills
 * in the steps that differ for this program and leaves the command itself to the shared router.
 * InstallFileCommands registers the readers, which has to happen before an import can reach them.
 */
#include "seepage/define/file_commands.h"

#include "definecore/opensave/define_file_commands.h"
#include "definecore/opensave/function_import.h"
#include "definecore/opensave/problem_files.h"
#include "framework/app/view_mouse.h"
#include "seepage/define/datafile/function_section.h"
#include "seepage/define/datafile/mesh_import.h"
#include "seepage/define/datafile/older_file_import.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

// The entries of this filter string and the table below must keep the same order.
constexpr int kImportFilterString = 1462;
// The import type of each entry of the import filter: seepage, stress and thermal meshes, older files.
constexpr int kImportTypeOfFilterEntry[] = {
    vh::definecore::kImportSeepageMesh, vh::definecore::kImportStressMesh, vh::definecore::kImportThermalMesh,
    vh::definecore::kImportOlderFile};

}  // namespace

// Only the older file type has its own reader; every other type is passed on, so the mesh reader
// must know which mesh it gets.
int ReadImportedFile(FileReader& file, std::string& line, int type) {
    if (type == vh::definecore::kImportOlderFile) return ImportOldSeepageFile(file, line);
    return ImportMeshFile(file, line, type);
}

vh::definecore::FunctionSectionReader SeepageFunctionSections() {
    return {ReadFunctionSection, {"KFUNCTION", "SFUNCTION", "BFUNCTION", "MFUNCTION"}};
}

bool RouteFileCommand(int commandId) {
    DefineFileCommandSteps steps;
    steps.beforeNewFromBar = EndModeAndReleaseCapture;
    steps.importFilterString = kImportFilterString;
    steps.importTypeOfFilterEntry = kImportTypeOfFilterEntry;
    return RouteDefineFileCommand(commandId, steps);
}

void InstallFileCommands() {
    vh::definecore::SetImportFileReader(ReadImportedFile);
    vh::definecore::SetFunctionSectionReader(SeepageFunctionSections());
}

}  // namespace vh::seepage
