#pragma once
// Deleting the selected drawing objects of Modify Objects. The mesh side's delete calls these at their
// places in its order: the pictures first, the other drawing objects after the nodes and elements.

namespace vh::definecore {

// Every shown, selected picture leaves the list. True when any did.
bool DeleteSelectedPictures();

// Every selected sketch line, circle, arc, text label, flux section and water-table line is cleared and
// its table shortened past its free slots at the end; selected axes are removed. True when anything was.
bool DeleteSelectedDrawingObjects();

}  // namespace vh::definecore
