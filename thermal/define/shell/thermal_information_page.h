#pragma once
// What the View Information dialog lists for a node, an element or an element side of the thermal problem,
// and the thermal row of the KeyIn Nodes list.
#include <vector>

#include "definecore/problem/records.h"
#include "framework/information/information_dialog.h"
#include "platform/ui/list_row.h"

namespace vh::thermal {

// The page of the object (kind of the information tools, 0-based index in range).
vh::framework::InformationPage ThermalInformationPage(int kind, int index);

// A KeyIn Nodes row: the number "%5d", x and y "%11.4e" (a thermal node has no third coordinate).
void DrawThermalNodeRow(const vh::DrawItemInfo& item, int number,
                        const std::vector<vh::definecore::NodeRecord>& workingCopy, int dialogBaseUnit);

}  // namespace vh::thermal
