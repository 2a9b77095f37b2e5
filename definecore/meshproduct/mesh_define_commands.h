#pragma once
// The command router of a DEFINE program with a mesh. Every such program routes its commands in the same
// order — its own first, then the File menu, the mesh and sketch tools, the information tools, the dialogs,
// the function editors, the axes, the View toggles and last the mouse modes — and gives the same states to
// the commands they share. A product states only what differs: its command ids where its menu numbers them
// otherwise, its modes, dialogs, toggles and Verify chain, and its own commands.
#include <initializer_list>
#include <span>

#include "definecore/app/dialog_commands.h"
#include "definecore/verify/verify_run.h"

namespace vh::definecore {

struct MeshDefineCommands {
    // The product's commands, routed before any other; true when the command was one of them.
    bool (*routeOwn)(int commandId) = nullptr;
    // The mode a command starts (0: none) and the choice of that mode (or its end when current).
    int (*modeOfCommand)(int commandId) = nullptr;
    bool (*chooseModeCommand)(int commandId) = nullptr;
    // The View menu's toggles, the function editors' commands and the dialogs opened by a command.
    bool (*toggleView)(int commandId) = nullptr;
    bool (*routeFunctions)(int commandId) = nullptr;
    std::span<const DialogCommand> dialogs;
    // Verify's checks of the problem.
    ProblemVerifier verify = nullptr;

    // Import/Data File: the filter string and the import type of each of its entries.
    int importFilterString = 0;
    std::span<const int> importTypeOfFilterEntry;

    // The sketch tools and Modify Text, which the products' menus number apart.
    int sketchText = 181;
    int sketchCircles = 182;
    int sketchLines = 183;
    int sketchArcs = 184;
    int modifyText = 186;
    // The mesh tools of a product that draws its mesh element by element (0: the product has none): KeyIn
    // Nodes and Elements, Draw Single Elements, Element Properties and Infinite Elements, and the view
    // flags and mode they show and start.
    int keyInNodes = 0;
    int keyInElements = 0;
    int drawSingleElements = 0;
    int drawElementProperties = 0;
    int drawInfiniteElements = 0;
    int nodesFlag = 1;
    int elementsFlag = 2;
    int singleElementsMode = 101;
};

// Carries the command out; true when it is one of the program's.
bool RouteMeshDefineCommand(const MeshDefineCommands& commands, int commandId);

// The state every such program gives the commands they share: checked while the command's mode is
// current; pictures, information, boundary lists, Modify Text, Modify Objects and Print enabled while
// there is something for them. `enabled` and `checked` are set for any command (enabled, unchecked,
// checked by its mode); true when the command is one of the shared ones.
bool MeshDefineCommandState(const MeshDefineCommands& commands, int commandId, bool& enabled, bool& checked);

// Whether any of the modes is current.
bool AnyModeActive(std::initializer_list<int> modes);

}  // namespace vh::definecore
