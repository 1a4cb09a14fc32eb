#pragma once

// Ends the program's event loop, as "Quit" does, when the system asks it to
// end (SIGTERM at logout or shutdown, SIGINT from a terminal, SIGHUP when
// its terminal goes): the windows close and the work under way ends between
// two steps, leaving what it keeps on disk true. The signal only sets a
// note; the event loop does the rest. Call once the application object
// exists.
namespace QuitOnSignals {
void Install();
} // namespace QuitOnSignals
