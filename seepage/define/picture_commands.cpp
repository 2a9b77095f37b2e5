#include "seepage/define/picture_commands.h"

#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/picturetools/picture_modes.h"

namespace vh::seepage {

namespace {

constexpr int kCmdExport = 113;
constexpr int kCmdImportPicture = 114;
constexpr int kCmdCopyAll = 121;
constexpr int kCmdModifyPictures = 40032;

}  // namespace

void InstallPictureCommands() {
    vh::framework::RegisterPictureTools();
    vh::framework::InstallDrawingCopyActions();
}

bool RoutePictureCommand(int commandId) {
    switch (commandId) {
        case kCmdImportPicture:
            vh::framework::ImportPictureCommand();
            return true;
        case kCmdExport:
            vh::framework::ExportCommand();
            return true;
        case kCmdCopyAll:
            vh::framework::CopyAllCommand();
            return true;
        case kCmdModifyPictures:
            vh::framework::ModifyPicturesCommand();
            return true;
        default:
            return false;
    }
}

}  // namespace vh::seepage
