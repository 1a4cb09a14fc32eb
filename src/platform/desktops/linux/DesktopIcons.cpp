#include "platform/desktops/DesktopIcons.h"

#include "platform/desktops/linux/DingIcons.h"
#include "platform/desktops/linux/PcmanfmQtIcons.h"
#include "platform/desktops/linux/PlasmaFolderViewIcons.h"
#include "platform/desktops/linux/XfdesktopIcons.h"

// The desktop is told by its process: the program that runs as this user
// with this process's DISPLAY. That says which program draws the icons (not
// only which session runs, as XDG_CURRENT_DESKTOP does, also when the
// person runs one desktop's icons in another's session), and its
// environment and command line say where its files are. pcmanfm-qt and
// xfdesktop draw only on X11; plasmashell and DING are looked for on the
// same display.
std::unique_ptr<DesktopIcons> DesktopIcons::Running() {
    if (std::unique_ptr<DesktopIcons> pcmanfm = PcmanfmQtIcons::Running())
        return pcmanfm;
    if (std::unique_ptr<DesktopIcons> xfdesktop = XfdesktopIcons::Running())
        return xfdesktop;
    if (std::unique_ptr<DesktopIcons> plasma = PlasmaFolderViewIcons::Running())
        return plasma;
    return DingIcons::Running();
}
