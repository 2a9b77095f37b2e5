#pragma once
// KeyIn / Particles (dialog 3101): the particles as rows of number, element and coordinates, a row keyed in
// by its number and point (in an element of the mesh), rows deleted, and the table replaced by OK.
#include <string>
#include <vector>

#include "platform/ui/dialog.h"
#include "transport/define/problem/transport_tables.h"

namespace vh::transport {

constexpr int kParticlesDialog = 3101;

// A row: "%5d\t%5d\t%1.5g\t%1.5g" (number, element, x, y).
std::string ParticleRowText(const TransportParticleRecord& particle);

// The particle with this number takes the point and element, or is added in the order of the numbers.
void PutParticleRow(std::vector<TransportParticleRecord>& rows, const TransportParticleRecord& particle);

// The table the rows make: particle k of the rows numbered k, with its element and point.
std::vector<TransportParticleRecord> ParticlesOfRows(const std::vector<TransportParticleRecord>& rows);

vh::LRESULT ParticlesDlgProc(vh::Dialog& dialog, unsigned message, vh::WPARAM wParam, vh::LPARAM lParam);
int RunParticlesDialog(vh::Window* owner);

}  // namespace vh::transport
