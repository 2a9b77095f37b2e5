#include "seepage/define/picture_commands.h"

#include "definecore/picturetools/picture_modes.h"
#include "framework/app/drawing_copy_commands.h"

namespace vh::seepage {

namespace {

constexpr int kCmdExport = 113;
constexpr int kCmdImportPicture = 114;
constexpr int kCmdCopyAll = 121;
constexpr int kCmdModifyPictures = 40032;

}  // namespace

void InstallPictureCommands() {
    vh::definecore::RegisterPictureTools();
    vh::framework::InstallDrawingCopyActions();
}

bool RoutePictureCommand(int commandId) {
    switch (commandId) {
        case kCmdImportPicture:
            vh::definecore::ImportPictureCommand();
            return true;
        case kCmdExport:
            vh::framework::ExportCommand();
            return true;
        case kCmdCopyAll:
            vh::framework::CopyAllCommand();
            return true;
        case kCmdModifyPictures:
            vh::definecore::ModifyPicturesCommand();
            return true;
        default:
            return false;
    }
}

}  // namespace vh::seepage
