#pragma once

// Whether the window system blends translucent windows with what lies behind
// them. Without a compositor a translucent window shows black where it is
// transparent, so the panel paints itself opaque then.
namespace Compositor {

bool IsActive();

} // namespace Compositor
