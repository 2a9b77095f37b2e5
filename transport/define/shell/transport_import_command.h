#pragma once
// File / Import / Wendal Mesh of the transport program: a new transport problem on the mesh of a seepage
// data file, or, when the problem has a file of its own and the user says so, the problem updated with
// the new mesh.
#include <string>

#include "platform/ui/window.h"
#include "transport/define/datafile/transport_data_reader.h"

namespace vh::transport {

// String ids of the import's questions and messages.
constexpr int kRetainProblemQuestion = 1281;
constexpr int kImportCaption = 1131;              // "Import Wendal Mesh"
constexpr int kUseConcentrationsQuestion = 4003;  // followed for an update by 4002, then by 4001
constexpr int kUseConcentrationsUpdate = 4002;
constexpr int kUseConcentrationsWarning = 4001;
constexpr int kTransportFileExistsWarning = 4004;  // "%s": the transport path
constexpr int kDroppedSidesMessage = 4005;         // followed by the node pairs

// The question asked at the first seepage node with a concentration.
bool AskUseSeepageConcentrations(vh::Window* owner, bool update);

// The message naming the qm sides an update dropped; nothing when it dropped none.
std::string DroppedSidesText(const TransportReadReport& report);

// Updates the current problem with the mesh of the seepage file, and its page and scale with those of the
// seepage problem's drawing file (worked out from the mesh, after a message, when it cannot be read): 1
// done (the problem modified), 0 with the problem and its page as they were.
int UpdateTransportProblemFromSeepage(const std::string& seepagePath);

// A new transport problem on the mesh of the seepage file, named as the transport file beside it and
// unsaved; the seepage file joins the recent imports. A file that is gone is said and leaves that list.
// 1 when made.
int OpenTransportProblemOnSeepage(vh::Window* owner, const std::string& seepagePath);

// The whole command; `askToSave` false when the caller has offered a modified problem for saving.
void RunTransportImportCommand(vh::Window* owner, bool askToSave = true);

// How the problem came to be: the last opening the user asked for (a new problem from the seepage file of
// an import or of a recent import, an update, or an own file). Starts as an own file.
void NoteTransportOpenType(TransportOpenType type);
TransportOpenType LastTransportOpenType();

// File / Save: a problem made from a seepage file has no entry of its own until saved, so each Save of it
// puts its path at the head of the recent-file list.
void SaveTransportProblem(vh::Window* owner);

}  // namespace vh::transport
