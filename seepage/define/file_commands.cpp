#include "seepage/define/file_commands.h"

#include "definecore/opensave/companion_start.h"
#include "definecore/opensave/default_settings.h"
#include "definecore/opensave/function_import.h"
#include "definecore/opensave/import_command.h"
#include "definecore/opensave/new_problem_dialog.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/opensave/save_problem.h"
#include "definecore/problem/framework_names.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_commands.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "seepage/define/datafile/function_section.h"
#include "seepage/define/datafile/mesh_import.h"
#include "seepage/define/datafile/older_file_import.h"
#include "seepage/define/seepage_commands.h"

using namespace vh::framework;

using namespace vh::definecore;

namespace vh::seepage {

namespace {

constexpr int kCmdImportDataFile = 103;
constexpr int kImportFilterString = 1462;
// The import type of each entry of the import filter: seepage, stress and thermal meshes, older files.
constexpr int kImportTypeOfFilterEntry[] = {
    vh::definecore::kImportSeepageMesh, vh::definecore::kImportStressMesh, vh::definecore::kImportThermalMesh,
    vh::definecore::kImportOlderFile};

}  // namespace

int ReadImportedFile(FileReader& file, std::string& line, int type) {
    if (type == vh::definecore::kImportOlderFile) return ImportOldSeepageFile(file, line);
    return ImportMeshFile(file, line, type);
}

vh::definecore::FunctionSectionReader SeepageFunctionSections() {
    return {ReadFunctionSection, {"KFUNCTION", "SFUNCTION", "BFUNCTION", "MFUNCTION"}};
}

bool RouteFileCommand(int commandId) {
    switch (commandId) {
        case kCmdFileNew:
            vh::definecore::RunNewCommand(g_viewWindow);
            return true;
        case kCmdImportDataFile:
            vh::definecore::RunImportCommand(g_viewWindow, kImportFilterString, kImportTypeOfFilterEntry);
            return true;
        case kCmdFileOpen:
            vh::definecore::RunOpenCommand(g_viewWindow);
            return true;
        case kCmdFileSave:
            vh::definecore::SaveProblem(g_viewWindow, 0);
            return true;
        case kCmdSolve:
            vh::definecore::RunCompanionCommand(vh::definecore::kSolverNameString);
            return true;
        case kCmdContour:
            vh::definecore::RunCompanionCommand(vh::definecore::kContourNameString);
            return true;
        case kCmdSaveDefaultSettings:
            vh::definecore::WriteDefaultSettings();
            return true;
        case kCmdFileSaveAs:
            vh::definecore::SaveProblem(g_viewWindow, vh::definecore::kSaveAs);
            if (!g_dataFilePath.empty()) RecentDataFiles().Add(g_dataFilePath);
            UpdateWindowTitle();
            return true;
        default:
            if (commandId >= kCmdRecentFileFirst && commandId <= kCmdRecentFileLast) {
                vh::definecore::RunOpenRecentCommand(commandId - kCmdRecentFileFirst);
                return true;
            }
            return false;
    }
}

void InstallFileCommands() {
    vh::definecore::SetImportFileReader(ReadImportedFile);
    vh::definecore::SetFunctionSectionReader(SeepageFunctionSections());
}

}  // namespace vh::seepage
