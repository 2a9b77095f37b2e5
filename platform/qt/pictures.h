#pragma once
// The program's pictures (resources/icons/) drawn for Qt: icons at the sizes bars, title bars and dialogs
// use, and cursors with their hot spots. The lines a picture draws in "currentColor" take the given ink,
// so that icons read on light and dark themes alike.
#include <QColor>
#include <QCursor>
#include <QIcon>
#include <optional>
#include <string>

namespace vh {

// A null icon when the program has no picture of that name.
QIcon PictureIcon(const std::string& name, const QColor& ink);
// The picture of a program cursor, with the hot spot its picture names ("hotspot x y" in its
// description, in the picture's units); nothing when the id is no cursor of the program.
std::optional<QCursor> PictureCursor(int cursorId);

}  // namespace vh
