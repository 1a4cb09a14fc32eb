#include "platform/sharing/ScreenCastNodes.h"

#include <algorithm>
#include <cstring>

namespace {

using ScreenCastNodes::NameMatch;
using ScreenCastNodes::Rule;

// Where each name comes from. A PipeWire stream's name becomes the node's
// media.name; its node.name is the program's name on PipeWire 0.3.65 and
// the stream's name on older versions, so the portals' streams are matched
// on both.
constexpr Rule kRules[] = {
    // Mutter, src/backends/meta-screen-cast-stream-src.c: pw_stream_new(core,
    // "meta-screen-cast-src", NULL), connected as an output stream with no
    // media class of its own, which PipeWire makes "Stream/Output/Video";
    // node.name is the program's ("mutter", or "gnome-shell" under GNOME
    // Shell). Seen so on a real cast: mutter 43.8 --headless, PipeWire
    // 0.3.65 (tests/e2e/e2e_cast_mutter.sh).
    {"GNOME (Mutter)", "Stream/Output/Video", "media.name", "meta-screen-cast-src",
     NameMatch::Exact},
    // xdg-desktop-portal-wlr, src/screencast/pipewire_screencast.c: streams
    // "xdpw-stream-XXXXXX" with media.class Video/Source. Seen so on a real
    // cast: xdg-desktop-portal-wlr 0.7.0 on sway 1.7 headless, PipeWire
    // 0.3.65, node.name xdg-desktop-portal-wlr (tests/e2e/e2e_cast_wlroots.sh);
    // the node.name rule stands for older PipeWire, not run here.
    {"wlroots (xdg-desktop-portal-wlr)", "Video/Source", "node.name", "xdpw", NameMatch::Prefix},
    {"wlroots (xdg-desktop-portal-wlr)", "Video/Source", "media.name", "xdpw", NameMatch::Prefix},
    // xdg-desktop-portal-hyprland, its screen copy portal: streams
    // "xdph-streaming-XXXXXX" with media.class Video/Source. From its source
    // only: Hyprland is no Debian 12 package, so no real cast was seen.
    {"Hyprland (xdg-desktop-portal-hyprland)", "Video/Source", "node.name", "xdph",
     NameMatch::Prefix},
    {"Hyprland (xdg-desktop-portal-hyprland)", "Video/Source", "media.name", "xdph",
     NameMatch::Prefix},
    // KWin, src/plugins/screencast/screencaststream.cpp,
    // ScreenCastStream::createStream(): pw_stream_new(core, "kwin-screencast-"
    // + objectName(), nullptr), connected as an output stream with no media
    // class of its own, which PipeWire makes "Stream/Output/Video". The name
    // ends in the output's or the window's name. Seen so on a real cast:
    // kwin_wayland 5.27.5 --virtual through xdg-desktop-portal-kde, node.name
    // kwin_wayland, media.name kwin-screencast-Virtual-0
    // (tests/e2e/e2e_cast_kwin.sh).
    {"KDE Plasma (KWin)", "Stream/Output/Video", "media.name", "kwin-screencast-",
     NameMatch::Prefix},
};

// Media classes of nodes that put video out into the graph.
constexpr const char *kProducerClasses[] = {"Video/Source", "Stream/Output/Video"};

bool Equal(const char *a, const char *b) {
    return a != nullptr && b != nullptr && std::strcmp(a, b) == 0;
}

bool StartsWith(const char *text, const char *prefix) {
    return text != nullptr && std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

// A webcam stays a webcam whatever a program names its node.
bool IsCamera(const ScreenCastNodes::Properties &properties) {
    const char *api = properties("device.api");
    return Equal(api, "v4l2") || Equal(api, "libcamera") ||
           Equal(properties("media.role"), "Camera");
}

} // namespace

namespace ScreenCastNodes {

std::span<const Rule> Rules() {
    return kRules;
}

bool IsVideoProducer(const Properties &properties) {
    const char *mediaClass = properties("media.class");
    return std::ranges::any_of(kProducerClasses, [mediaClass](const char *producer) {
        return Equal(mediaClass, producer);
    });
}

const Rule *MatchingRule(const Properties &properties) {
    if (!IsVideoProducer(properties) || IsCamera(properties))
        return nullptr;
    const char *mediaClass = properties("media.class");
    for (const Rule &rule : kRules) {
        if (!Equal(mediaClass, rule.mediaClass))
            continue;
        const char *value = properties(rule.key);
        const bool matches = rule.match == NameMatch::Exact ? Equal(value, rule.value)
                                                            : StartsWith(value, rule.value);
        if (matches)
            return &rule;
    }
    return nullptr;
}

} // namespace ScreenCastNodes
