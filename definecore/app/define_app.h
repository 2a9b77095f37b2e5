#pragma once
// The DEFINE kind's part of a program's start-up over the shared one: the DEFINE reset of a new problem,
// the view flags of the DEFINE drawing and the recent-import list.
namespace vh::framework {
class RecentFileList;
}  // namespace vh::framework

namespace vh::definecore {

// The DEFINE kind's part of start-up: the recent-import list, written by every close before its save
// question, and the reset steps.
void InstallDefineStart();
// The last clean-up of the DEFINE kind: the recent-import list is let go.
void FinishDefineStart();

// The reset steps of the shared DEFINE modules (view settings, fonts, axes, custom colours, the
// drawing's texts, sketch objects, pictures and custom label strings) for NewProblem, the freeing of
// the problem's tables when the view is destroyed, and the DEFINE drawing's view flags and visible
// objects for the shared frame.
void InstallDefineResetSteps();
// What a new problem with the user's defaults reads them with (none: the built-in settings stand).
void SetUserDefaultsReader(int (*reader)());
// What a new problem resets of the mesh tools' remembered settings, installed by the mesh layer of a
// product with a mesh (none without one).
void SetMeshToolSettingsReset(void (*reset)());

vh::framework::RecentFileList& RecentImportFiles();

}  // namespace vh::definecore
