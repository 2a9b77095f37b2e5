#pragma once
// The Modify Pictures dialog (template 4503): the pictures and the drawing's marker from front to back,
// with buttons to move them toward the front or back, delete, import, relink and scale them. It stays
// open beside the drawing as the tool dialog of mode 110; Cancel puts the list back as it was when the
// dialog opened.

namespace vh {
class Dialog;
}

namespace vh::framework {

constexpr int kModifyPicturesDialog = 4503;

// Opens the dialog as the one tool dialog; false when it cannot be made.
bool OpenModifyPicturesDialog();

// The open dialog, or null.
vh::Dialog* ModifyPicturesDialog();

// After placing or scaling: the list filled again, the dialog shown as the tool dialog and mode 110 on.
void ShowModifyPicturesAgain();

// Selects the list row alone (a click on the drawing in mode 110) and gives the list the focus.
void SelectModifyPicturesRow(int row);

// Puts back the list and the modified flag of the dialog's opening and closes the dialog (nothing when
// it is not open).
void CancelModifyPictures();

}  // namespace vh::framework
