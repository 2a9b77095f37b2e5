/*
 * Fits the shared mesh reader to thermal problems through hooks: the largest material number, how
 * a named material is made, and what follows once the mesh is read. ImportMeshFile does the
 * reading itself.
 */
#include "thermal/define/datafile/thermal_mesh_import.h"

#include "definecore/mesh/mesh_file_import.h"
#include "thermal/define/problem/thermal_edge_list.h"
#include "thermal/define/problem/thermal_tables.h"
#include "thermal/files/thermal_data_layout.h"

using namespace vh::definecore;
using vh::framework::FileReader;

namespace vh::thermal {

int ImportThermalMeshFile(FileReader& file, std::string& line, ProblemState& problem, int engineeringUnits) {
    MeshImportHooks hooks;
    hooks.largestMaterial = kThermalMaxByteSlots;
    // The material table grows to the number with free slots; the material gets its number and its
    // default colour.
    hooks.addMaterial = [](ProblemState& p, int number) {
        std::vector<ThermalMaterial>& slots = ThermalPart(p).materials.Slots();
        if (slots.size() < static_cast<std::size_t>(number)) slots.resize(static_cast<std::size_t>(number));
        ThermalMaterial& m = slots[static_cast<std::size_t>(number - 1)];
        const ThermalMaterial made = NewThermalMaterial(number);
        // Only number and colour are set, so functions and heat capacities already in the slot
        // stay.
        m.number = made.number;
        m.colour = made.colour;
    };
    hooks.finish = [engineeringUnits](ProblemState& p) {
        // Only a negative result fails the import; 1, a side that already had two elements, is
        // accepted. The list is rebuilt from empty, without handing q over from nodes.
        if (BuildThermalEdgeList(p, true, false, false) < 0) return false;
        ThermalTables& part = ThermalPart(p);
        part.settings.infiniteElementCount = 0;
        ApplyUnitsToPhaseChange(part.settings, engineeringUnits);
        return true;
    };
    return ImportMeshFile(file, line, problem, hooks);
}

}  // namespace vh::thermal
