#pragma once

// The user's request to stop a long operation: the Escape key held down.
namespace CancelKey {

// Whether Escape is down right now. Asks the window system at most every few
// milliseconds, so it is cheap to call in a loop; false where the window
// system cannot be asked (Wayland, offscreen).
bool IsPressed();

} // namespace CancelKey
