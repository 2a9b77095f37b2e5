#pragma once
// Pictures of a program's windows, menus and dialog templates for looking at them without a screen: with
// VARNHOLT_GALLERY naming a folder, the program's message loop settles after start-up, writes one PNG per
// window, menu and dialog template into the folder and ends instead of waiting for the user.
class QWidget;

namespace vh {

class QtBackend;

bool GalleryRequested();
void RenderGallery(QtBackend& backend);
// A message box shown while pictures are made is pictured too (it is answered with its default).
void PictureMessageBox(QWidget& box);

}  // namespace vh
