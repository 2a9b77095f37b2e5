/*
 * Asks the user for a picture file and turns the choice into a new PictureObject. The chosen name
 * decides the kind, ReadPictureFile fills in the data, and the filter is remembered in
 * g_pictureFilterIndex for the next dialog. The picture is only returned: putting it in the
 * picture list and placing it are left to the caller.
 */
#include "framework/pictures/picture_import.h"

#include "framework/core/messages.h"
#include "framework/dialogs/common_dialog_setup.h"
#include "framework/pictures/picture_files.h"
#include "platform/base/string_table.h"

using namespace vh::framework;

namespace vh::framework {

namespace {
constexpr int kPictureFilterString = 1473;
constexpr int kImportTitleString = 1474;
constexpr int kLinkTitleString = 1475;
constexpr int kImportHelpId = 11132;
constexpr int kUnsupportedTypeMessage = 2781;
constexpr int kUnreadablePictureMessage = 3994;
}  // namespace

int g_pictureFilterIndex = 0;

int PictureFilterOfKind(int kind) {
    switch (kind) {
        case kPictureMetafile:
            return 2;
        case kPictureEnhancedMetafile:
            return 3;
        // Bitmaps and unknown kinds both give 1, since 0 would mean that no filter has been used
        // yet.
        default:
            return 1;
    }
}

std::optional<PictureObject> ImportPictureFile(vh::Window* owner, const std::string& initialName,
                                               int filterIndex, bool link) {
    FileDialogHook().helpId = kImportHelpId;
    // The caller's filter wins, then the remembered one, then 1. With 0 passed after an enhanced
    // metafile was chosen, the dialog opens on 3.
    const int index = filterIndex != 0 ? filterIndex : (g_pictureFilterIndex != 0 ? g_pictureFilterIndex : 1);
    CommonDialogStruct dialog;
    if (!InitCommonDialogStruct(owner, kOpenFileDialog, dialog, kPictureFilterString, index, 0, true))
        return std::nullopt;
    dialog.file.title = vh::LoadResString(link ? kLinkTitleString : kImportTitleString);
    dialog.file.defaultExtension.clear();
    // This field works both ways: the starting name goes in, and the chosen path is read from it
    // after the dialog.
    dialog.file.fileName = initialName;
    if (!RunCommonFileDialog(dialog)) return std::nullopt;

    const std::string& path = dialog.file.fileName;
    PictureObject picture;
    // The name counts, not the filter shown: a .bmp typed under the metafile filter is still read
    // as a bitmap.
    picture.kind = PictureTypeOfPath(path);
    if (picture.kind == 0) {
        ShowResourceMessage(owner, kUnsupportedTypeMessage);
        return std::nullopt;
    }
    // Set before the read, so the filter is remembered even when the file turns out to be
    // unreadable.
    g_pictureFilterIndex = PictureFilterOfKind(picture.kind);
    std::string fault;
    if (!ReadPictureFile(picture.kind, path, picture, fault)) {
        if (!fault.empty())
            ShowFormattedWarning(owner, kUnreadablePictureMessage, path.c_str(), fault.c_str());
        return std::nullopt;
    }
    picture.fileName = path;
    return picture;
}

}  // namespace vh::framework
