/*
 * Checks that a product is complete and then installs it into the framework and the shared tools.
 * The check gathers the names of missing pieces from the product's hooks, its mesh layer and its
 * traits, and prints them as one list. Installation runs the same check first, so a refused
 * product leaves the global settings untouched.
 */
#include "definecore/product/define_product.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <utility>

#include "definecore/opensave/save_problem.h"

namespace vh::definecore {

std::vector<std::string> MissingDefineProductHooks(const DefineProductHooks& hooks) {
    std::vector<std::string> missing;
    const auto need = [&missing](bool present, const char* name) {
        if (!present) missing.emplace_back(name);
    };
    need(hooks.readImportedFile != nullptr, "imported file reader");
    need(hooks.functionSections.read != nullptr, "function section reader");
    // A product has one kind of function at least, numbered from 1 without gaps (the transport product
    // has three kinds, the others four).
    const auto& keywords = hooks.functionSections.keywords;
    // The first null keyword ends the product's kinds. With two keywords followed by nulls, kinds
    // points at index 2 and the second search finds nothing, so the check passes; a keyword after
    // a null is a gap and fails, as does a null first entry. A full array passes because the
    // second search has an empty range.
    const auto kinds = std::find(std::begin(keywords), std::end(keywords), nullptr);
    need(kinds != std::begin(keywords) &&
             std::find_if(kinds, std::end(keywords),
                          [](const char* keyword) { return keyword != nullptr; }) == std::end(keywords),
         "function section keywords");
    need(static_cast<bool>(hooks.objectsExtents), "objects extents");
    need(static_cast<bool>(hooks.informationPage), "information pages");
    for (std::string& name : MissingFurtherTableHooks(hooks.furtherTables))
        missing.push_back(std::move(name));
    return missing;
}

bool IsDefineProductWhole(DefineProduct& product) {
    std::vector<std::string> missing = MissingDefineProductHooks(product.Hooks());
    if (DefineMeshLayer* mesh = product.MeshLayer()) {
        std::vector<std::string> meshMissing = mesh->MissingHooks();
        missing.insert(missing.begin(), meshMissing.begin(), meshMissing.end());
    } else if (!product.Hooks().fitPageToProblem) {
        // The page is fitted to the mesh only where there is one.
        missing.emplace_back("page fitted to the problem");
    }
    // Makes a trial set of tables that is dropped on return; the product must both report success
    // and fill the part.
    ClonedPart<ProductTables> tables;
    if (!product.Traits().MakeProductTables(tables) || !tables)
        missing.insert(missing.begin(), "product tables");
    if (product.Traits().DrawingFileViewFlags().flags == nullptr)
        missing.insert(missing.begin(), "drawing file view flags");
    if (missing.empty()) return true;
    std::string list;
    for (const std::string& name : missing) list += (list.empty() ? "" : ", ") + name;
    std::fprintf(stderr, "The DEFINE product is incomplete; it lacks: %s.\n", list.c_str());
    return false;
}

bool InstallDefineProduct(DefineProduct& product) {
    if (!IsDefineProductWhole(product)) return false;
    DefineProductHooks hooks = product.Hooks();
    vh::framework::SetProductTraits(&product.Traits());
    vh::framework::SetViewFlagTable(product.Traits().ViewFlags());
    vh::framework::SetViewFlagsOfDrawingFile(product.Traits().DrawingFileViewFlags());
    // The modes come before the mesh layer, whose tools are laid over them.
    product.RegisterModes();
    if (DefineMeshLayer* mesh = product.MeshLayer()) mesh->Install();
    vh::framework::SetInformationPageBuilder(std::move(hooks.informationPage));
    vh::framework::SetObjectsExtentsCollector(std::move(hooks.objectsExtents));
    InstallOpenSaveHandlers();
    SetImportFileReader(hooks.readImportedFile);
    // The product's own fitter wins; the mesh layer's is asked for when that one is empty.
    ProblemPageFitter fitter = std::move(hooks.fitPageToProblem);
    if (!fitter && product.MeshLayer()) fitter = product.MeshLayer()->PageFitter();
    SetProblemPageFitter(std::move(fitter));
    SetFunctionSectionReader(hooks.functionSections);
    SetFurtherObjectTables(std::move(hooks.furtherTables));
    return true;
}

}  // namespace vh::definecore
