#pragma once
// The settings an engineer saves with File / Save Default Settings as the start of every problem a
// CONTOUR program loads: grid, contour quantity and colours, view flags, font and label sizes, vectors
// and graph options, kept in the program's settings under "QVRSettings". A value that is damaged or out of
// range is not taken: its setting keeps the value the problem reset gave it.
namespace vh::contourcore {

// Reads every value present over the current settings. 1, or 0 when "Grid Flags", "Contour Colors" or
// "Vector Data" is present without all its numbers in range (the other values are applied all the same).
int ReadResultDefaultSettings();

// Writes every value from the current settings. 1 when every write succeeded.
int WriteResultDefaultSettings();

}  // namespace vh::contourcore
