#pragma once

#include <QPointer>

class HUDwindow;

namespace Module_Globals {
// The one open panel, or empty. Closing the panel empties it, so it never
// holds a closed window.
extern QPointer<HUDwindow> w;
} // namespace Module_Globals
