#include "transport/define/shell/transport_import_command.h"

#include "definecore/app/define_app.h"
#include "definecore/meshattributes/infinite_elements.h"
#include "definecore/opensave/import_command.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/opensave/save_problem.h"
#include "definecore/problem/framework_names.h"
#include "definecore/problem/problem_state.h"
#include "framework/app/app_windows.h"
#include "framework/app/frame_window.h"
#include "framework/app/mode_state.h"
#include "framework/app/program_start.h"
#include "framework/app/recent_file_list.h"
#include "framework/app/view_mouse.h"
#include "framework/axes/drawing_axes.h"
#include "framework/core/data_file_name.h"
#include "framework/core/data_file_path.h"
#include "framework/core/messages.h"
#include "framework/core/text_file.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "framework/drawingfile/drawing_file.h"
#include "framework/drawingfile/drawing_file_name.h"
#include "framework/drawingfile/drawing_file_reader.h"
#include "framework/page/page_state.h"
#include "platform/base/file_save.h"
#include "platform/base/format.h"
#include "platform/base/message_box.h"
#include "platform/base/paths.h"
#include "platform/base/string_table.h"
#include "platform/ui/messages.h"
#include "transport/define/datafile/transport_data_file.h"
#include "transport/define/problem/transport_tables.h"

using namespace vh::framework;

namespace vh::transport {

namespace {

constexpr int kProgramCaption = 1031;
constexpr int kSeepageFilter = 1459;
constexpr int kImportHelpContext = 11103;
constexpr int kExistingFileCaption = 1128;
constexpr int kFileDoesNotExistMessage = 1035;
constexpr int kPageAndScaleGeneratedMessage = 1629;
constexpr const char* kTransportExtension = ".mrn";

// What this module keeps between commands.
struct TransportFileState {
    TransportOpenType lastOpen = TransportOpenType::OwnFile;
};

TransportFileState& FileState() {
    static TransportFileState state;
    return state;
}

}  // namespace

void NoteTransportOpenType(TransportOpenType type) {
    FileState().lastOpen = type;
}

TransportOpenType LastTransportOpenType() {
    return FileState().lastOpen;
}

void SaveTransportProblem(vh::Window* owner) {
    vh::definecore::SaveProblem(owner, 0);
    if (LastTransportOpenType() == TransportOpenType::NewFromSeepage && !g_dataFilePath.empty())
        RecentDataFiles().Add(g_dataFilePath);
}

bool AskUseSeepageConcentrations(vh::Window* owner, bool update) {
    std::string text = vh::LoadResString(kUseConcentrationsQuestion);
    if (update) text += vh::LoadResString(kUseConcentrationsUpdate);
    text += vh::LoadResString(kUseConcentrationsWarning);
    RepaintView();
    return vh::ShowMessageBox(owner, text, vh::LoadResString(kImportCaption), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

std::string DroppedSidesText(const TransportReadReport& report) {
    if (report.droppedSides.empty()) return {};
    std::string text = vh::LoadResString(kDroppedSidesMessage);
    for (std::size_t i = 0; i < report.droppedSides.size(); ++i)
        text += vh::Format("%s%d-%d", i == 0 ? "" : ", ", report.droppedSides[i].first,
                           report.droppedSides[i].second);
    return text;
}

// The drawing file of the seepage problem beside its data file gives the updated problem its page, scale,
// window, axes, zoom, grid and custom strings and colours; the transport view settings, fonts, sketch
// objects and pictures stay. Without one that reads, the user is told and page and scale are worked out
// from the updated mesh.
void TakeSeepageDrawingSettings(const std::string& seepagePath) {
    const std::string path = DrawingFileName(seepagePath);
    // Read as the own drawing file is: never through another user's link, never a FIFO.
    const int fd = vh::OpenRegularFileForReading(path, vh::ReadRules{true, -1});
    int read = 0;
    if (fd >= 0) {
        std::string line;
        {
            FileReader reader(fd);
            read = ReadDrawingFileSettings(reader, line, path);
            ReleaseFileReader(reader);
        }
        vh::CloseFile(fd);
    }
    if (read == 1) {
        // The mapping follows the settings read; the scroll position read stays.
        UpdatePageMappingKeepingScroll();
        BuildDrawingAxes();
        return;
    }
    vh::ShowMessageBox(MessageOwner(), vh::LoadResString(kPageAndScaleGeneratedMessage),
                       vh::LoadResString(kImportCaption), MB_OK | MB_ICONASTERISK);
    vh::definecore::GenerateDrawingSettings();
}

// A problem made from a seepage file starts from the seepage problem's whole drawing, read as the own one
// is (from the built-in fonts): its sketch, texts, pictures and view settings explain the same mesh. The
// import has taken its page and scale, and told of a drawing file that is not there; one that cannot be
// read is told of by its line, and the page and scale taken stay.
void TakeWholeSeepageDrawing(const std::string& seepagePath) {
    const std::string path = DrawingFileName(seepagePath);
    if (path.empty() || vh::FindExistingPath(path).empty()) return;
    if (LoadDrawingFile(seepagePath) != 1) return;
    UpdatePageMappingKeepingScroll();
    BuildDrawingAxes();
}

int UpdateTransportProblemFromSeepage(const std::string& seepagePath) {
    NoteTransportOpenType(TransportOpenType::UpdateFromSeepage);
    TransportReadHooks hooks;
    hooks.useSeepageConcentrations = [](bool update) {
        return AskUseSeepageConcentrations(MessageOwner(), update);
    };
    TransportReadReport report;
    // The problem keeps its own file, drawing and page: only its mesh comes from the seepage file.
    if (LoadTransportDataFile(seepagePath, vh::definecore::g_problem, TransportOpenType::UpdateFromSeepage,
                              hooks, &report) != 1)
        return 0;
    const TransportSettings& s = TransportPart(vh::definecore::g_problem).settings;
    vh::definecore::SetPoleValues({s.infiniteElementCount, s.pole.x, s.pole.y});
    // Only once the mesh has been read: an update that fails changes nothing.
    TakeSeepageDrawingSettings(seepagePath);
    vh::definecore::g_modified = 1;
    const std::string dropped = DroppedSidesText(report);
    if (!dropped.empty())
        vh::ShowMessageBox(MessageOwner(), dropped, vh::LoadResString(kProgramCaption),
                           MB_OK | MB_ICONASTERISK);
    return 1;
}

int OpenTransportProblemOnSeepage(vh::Window* owner, const std::string& seepagePath) {
    // The recent list changes below: the path is this call's own copy.
    const std::string path = seepagePath;
    if (vh::FindExistingPath(path).empty()) {
        ShowResourceMessageWithText(owner, kFileDoesNotExistMessage, "\n" + path);
        vh::definecore::RecentImportFiles().Remove(path);
        return 0;
    }
    NoteTransportOpenType(TransportOpenType::NewFromSeepage);
    if (vh::definecore::ImportDataFile(path, vh::definecore::kImportSeepageMesh) != 1) return 0;
    // The new problem is the transport file beside the seepage file, unsaved.
    const std::string transportPath = PathWithExtension(path, kTransportExtension);
    SetDataFilePath(transportPath);
    // Pictures kept by a path relative to the problem are looked for beside it.
    TakeWholeSeepageDrawing(path);
    vh::definecore::g_modified = 1;
    vh::definecore::RecentImportFiles().Add(path);
    if (!vh::FindExistingPath(transportPath).empty())
        ShowMessageBox(
            owner, vh::Format(vh::LoadResString(kTransportFileExistsWarning).c_str(), transportPath.c_str()),
            vh::LoadResString(kExistingFileCaption), MB_OK | MB_ICONEXCLAMATION);
    return 1;
}

void RunTransportImportCommand(vh::Window* owner, bool askToSave) {
    EndModeAndReleaseCapture();
    if (askToSave && vh::definecore::g_modified && !g_dataFilePath.empty() && !ConfirmSaveChanges()) return;
    FileDialogHook().helpId = kImportHelpContext;
    CommonDialogStruct dialog;
    int filter = 1;
    if (!InitCommonDialogStruct(owner, kOpenFileDialog, dialog, kSeepageFilter, filter, 0, true)) return;
    dialog.file.title = vh::LoadResString(kImportCaption);
    if (!RunCommonFileDialog(dialog) || dialog.file.fileName.empty()) return;
    const std::string path = dialog.file.fileName;
    if (!g_dataFilePath.empty()) {
        vh::MessageBeep();
        const int answer =
            vh::ShowMessageBox(owner, vh::LoadResString(kRetainProblemQuestion),
                               vh::LoadResString(kProgramCaption), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) return;
        if (answer == IDYES) {
            SetViewCursor(IDC_WAIT);
            UpdateTransportProblemFromSeepage(path);
            SetViewCursor(IDC_ARROW);
            UpdateWindowTitle();
            RepaintView();
            ShowPointerCoordinates();
            return;
        }
    }
    OpenTransportProblemOnSeepage(owner, path);
    UpdateWindowTitle();
    RepaintView();
    ShowPointerCoordinates();
}

}  // namespace vh::transport
