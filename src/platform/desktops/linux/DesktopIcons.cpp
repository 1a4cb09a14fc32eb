#include "platform/desktops/DesktopIcons.h"

#include "platform/desktops/linux/PcmanfmQtIcons.h"
#include "platform/desktops/linux/XfdesktopIcons.h"

// The desktop is told by its process: the program that runs as this user
// with this process's DISPLAY. That says which program draws the icons (not
// only which session runs, as XDG_CURRENT_DESKTOP does, also when the
// person runs one desktop's icons in another's session), and its
// environment and command line say where its files are. Both desktops
// draw only on X11.
std::unique_ptr<DesktopIcons> DesktopIcons::Running() {
    if (std::unique_ptr<DesktopIcons> pcmanfm = PcmanfmQtIcons::Running())
        return pcmanfm;
    return XfdesktopIcons::Running();
}
