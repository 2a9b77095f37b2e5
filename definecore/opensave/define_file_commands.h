#pragma once
// The File menu and the picture, print and Tools commands every DEFINE program routes alike: New and the
// New Problem button, Open and the recent files, Import/Data File, Save, Save As, Save Default Settings,
// Tools/SOLVE and CONTOUR, Import Picture, Export, Copy All, Modify Pictures and Print. The programs
// differ only in what runs before a few of them, which each hands in.
#include <span>

namespace vh::definecore {

struct DefineFileCommandSteps {
    // Runs before the New Problem button asks about unsaved changes; none runs nothing.
    void (*beforeNewFromBar)() = nullptr;
    // Runs before Save As and Export open their dialogs; none runs nothing.
    void (*beforeSaveAsOrExport)() = nullptr;
    // Import/Data File: the filter string and the import type of each of its entries; a program with no
    // filter string leaves the command to its own router.
    int importFilterString = 0;
    std::span<const int> importTypeOfFilterEntry;
};

// True when the command is one of them (and was carried out).
bool RouteDefineFileCommand(int commandId, const DefineFileCommandSteps& steps);

}  // namespace vh::definecore
