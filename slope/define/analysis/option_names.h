#pragma once
// Where the names of the analysis options begin in the program's string table: each option's name is the
// string at the first id plus its place in its list. The settings list of Project ID and the lists of
// Analysis Control show the same names.
namespace vh::slope {

constexpr int kStrFirstSlipOption = 1766;   // "Grid and Radius", "Fully Specified", "Block Specified"
constexpr int kStrFirstPoreOption = 1747;   // "(none)" ... "Strova Pressures"
constexpr int kStrFirstCrackOption = 1744;  // "(none)", "Tension Crack Angle", "Tension Crack Line"
// The values the dialogs show in their edits.
constexpr const char* kShownValueFormat = "%1.5g";

}  // namespace vh::slope
