#pragma once

#include <functional>
#include <span>

// Which nodes of the PipeWire graph are a screen being shared. A compositor
// that casts the screen (for a meeting, a recording, a presentation) makes a
// video producer node of its own, which each desktop names in its own way;
// this table says how. A node that takes video in (a recorder, a browser
// showing a share, a webcam viewer) is never looked at: on that side a share
// and a camera look the same.
namespace ScreenCastNodes {

// How a rule's value is compared with the property.
enum class NameMatch { Exact, Prefix };

// One desktop's screen cast node: its media class, and the property whose
// value names it as a screen cast.
struct Rule {
    const char *desktop;
    const char *mediaClass;
    const char *key;
    const char *value;
    NameMatch match;
};

// Every rule, in the order they are tried.
std::span<const Rule> Rules();

// A node's property by key; nullptr when the node has no such property.
using Properties = std::function<const char *(const char *key)>;

// Whether the node is a video producer at all (by its media class): only
// such a node can be a screen cast, and only such a node is worth asking for
// the properties PipeWire leaves out of its first announcement.
bool IsVideoProducer(const Properties &properties);

// The rule the node matches, or nullptr. A camera (a V4L2 or libcamera
// device, or a node whose role is "Camera") never matches, whatever its name.
const Rule *MatchingRule(const Properties &properties);

} // namespace ScreenCastNodes
