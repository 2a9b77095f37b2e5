#include "seepage/define/picture_commands.h"

#include "definecore/picturetools/picture_modes.h"

namespace vh::seepage {

namespace {

constexpr int kCmdImportPicture = 114;
constexpr int kCmdModifyPictures = 40032;

}  // namespace

void InstallPictureCommands() {
    vh::definecore::RegisterPictureTools();
}

bool RoutePictureCommand(int commandId) {
    switch (commandId) {
        case kCmdImportPicture:
            vh::definecore::ImportPictureCommand();
            return true;
        case kCmdModifyPictures:
            vh::definecore::ModifyPicturesCommand();
            return true;
        default:
            return false;
    }
}

}  // namespace vh::seepage
