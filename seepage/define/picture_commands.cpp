/*
 * Registers the shared picture tools and installs the drawing copy actions for this program in one
 * call.
 */
#include "seepage/define/picture_commands.h"

#include "framework/picturetools/drawing_copy_commands.h"
#include "framework/picturetools/picture_modes.h"

namespace vh::seepage {

void InstallPictureCommands() {
    vh::framework::RegisterPictureTools();
    vh::framework::InstallDrawingCopyActions();
}

}  // namespace vh::seepage
