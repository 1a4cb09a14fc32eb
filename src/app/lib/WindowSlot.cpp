/*
 * Defines the program-wide panel pointer that WindowSlot.h declares extern.
 */
#include "app/lib/WindowSlot.h"

#include "ui/hud_window/HUDwindow.h"

namespace Module_Globals {
QPointer<HUDwindow> w;
} // namespace Module_Globals
