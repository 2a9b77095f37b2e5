#pragma once
// What a DEFINE product hands the shared DEFINE code, all in one object installed with one call: its
// answers to the shared shell, its mouse modes and tools, its own records and the hooks of its own that
// the shared tools call (its imported files, its function sections, the extents of what its drawing
// shows, its View Information pages, its further object tables). A product with a mesh also hands over
// its mesh layer (definecore/meshproduct): its rows of KeyIn Nodes, its region completion and its
// boundary conditions, with the mesh tools they serve; a product without a mesh has none and links none
// of the mesh code. A product that leaves a hook out of a piece it declares is refused at start-up,
// naming the hook, so that no shared tool quietly does nothing for it.
//
// The product's records: the shared tables hold what every mesh product has, and the product keeps
// what differs in them and beside them -- its boundary fields in the block of product fields of every
// node, element and side record (definecore/problem/product_fields.h), with the rules the shared mesh
// code follows for them (its traits' FieldRules); its material table and any further records in its
// ProductTables, made by its traits' MakeProductTables for every new problem and held, copied and replaced
// with the shared tables (a product whose traits make none is refused at start-up); the fields it keeps with
// a kind of function in the function record's FunctionFields, copied with the record
// (definecore/problem/product_tables.h). The product reaches its own objects by a checked cast; the
// shared code asks them only what it needs of every product, so no shared file is a template.
#include <functional>
#include <string>
#include <vector>

#include "definecore/opensave/function_import.h"
#include "definecore/opensave/problem_files.h"
#include "definecore/problem/define_traits.h"
#include "definecore/problem/further_object_tables.h"
#include "framework/information/information_dialog.h"
#include "framework/page/zoom.h"

namespace vh::definecore {

struct DefineProductHooks {
    // Import/Data File: the product's older data files and the mesh files it takes in.
    ImportFileReader readImportedFile = nullptr;
    // Import of functions from another problem: the product's function sections and their keywords.
    FunctionSectionReader functionSections;
    // The box of everything the product's drawing shows, for Zoom Objects.
    vh::framework::ObjectsExtentsCollector objectsExtents;
    // The View Information page of an object of the kind and index the product's tools ask for (a node,
    // an element or a side in a product with a mesh).
    vh::framework::InformationPageBuilder informationPage;
    // The product's own object tables beside the shared ones; NoFurtherObjectTables() when it has none.
    FurtherObjectTables furtherTables;
    // Page and scale fitted to the problem when it was opened without a drawing; none for a product whose
    // drawing is fitted to its mesh (its mesh layer's fitter).
    ProblemPageFitter fitPageToProblem;
};

// The part of the shared DEFINE code only a product with a mesh installs; definecore/meshproduct makes it.
class DefineMeshLayer {
  public:
    virtual ~DefineMeshLayer() = default;
    // The names of the mesh hooks and rules the product left out; empty when every one is there.
    virtual std::vector<std::string> MissingHooks() = 0;
    // Installs the mesh tools over the product's modes, with the product's hooks.
    virtual void Install() = 0;
    // Fits page and scale to the mesh of a problem opened without its drawing, for a product that fits
    // them no other way.
    virtual ProblemPageFitter PageFitter() = 0;
};

class DefineProduct {
  public:
    virtual ~DefineProduct() = default;
    // The product's answers to the shared shell (commands, help, drawing, data file, problem settings)
    // and to the shared DEFINE tools.
    virtual DefineTraits& Traits() = 0;
    // Registers the product's mouse modes with their tools and its other start-up of its own (labels,
    // storage of shared tools' values); runs before the hooks are installed, which register their modes
    // over the product's mode table.
    virtual void RegisterModes() = 0;
    virtual DefineProductHooks Hooks() = 0;
    // The product's mesh layer (not owned); none for a product without a mesh.
    virtual DefineMeshLayer* MeshLayer() { return nullptr; }
};

// The names of the hooks left out; empty when every one is there.
std::vector<std::string> MissingDefineProductHooks(const DefineProductHooks& hooks);

// True when the product supplies every hook, those of its mesh layer included; otherwise false after writing
// the missing ones to the error output.
bool IsDefineProductWhole(DefineProduct& product);

// Installs the product: its traits, its modes, its hooks, its mesh layer when it has one and the shared
// DEFINE tools that use them. False,
// with the missing hooks written to the error output, when the product is not whole; nothing is installed
// then.
bool InstallDefineProduct(DefineProduct& product);

}  // namespace vh::definecore
