// Times what a person sees of the tray program on an X display, without the
// tens of milliseconds that starting an X client per poll would add:
//   x11_probe start PROGRAM      ms from starting PROGRAM until its tray icon
//                                is embedded in the tray (prints "<ms> <pid>")
//   x11_probe click X Y TITLE    ms from a pointer press at X,Y until a window
//                                titled TITLE is mapped and has painted
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

using Clock = std::chrono::steady_clock;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *c, const char *name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : XCB_ATOM_NONE;
}

std::string property(xcb_connection_t *c, xcb_window_t w, xcb_atom_t prop) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, w, prop, XCB_GET_PROPERTY_TYPE_ANY, 0, 256), nullptr),
        &std::free);
    if (!reply)
        return {};
    return std::string(static_cast<const char *>(xcb_get_property_value(reply.get())),
                       xcb_get_property_value_length(reply.get()));
}

bool viewable(xcb_connection_t *c, xcb_window_t w) {
    Reply<xcb_get_window_attributes_reply_t> reply(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr), &std::free);
    return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

// At least the given size: tells a window from the tray icon's window, which
// carries the program's name as well.
bool atLeast(xcb_connection_t *c, xcb_window_t w, int size) {
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr), &std::free);
    return geometry && geometry->width >= size && geometry->height >= size;
}

// Depth-first search below w for a viewable window matching the test.
template <typename Test> xcb_window_t find(xcb_connection_t *c, xcb_window_t w, const Test &test) {
    Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr),
                                       &std::free);
    if (!tree)
        return XCB_WINDOW_NONE;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        if (test(children[i]))
            return children[i];
        if (xcb_window_t found = find(c, children[i], test))
            return found;
    }
    return XCB_WINDOW_NONE;
}

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

int start(xcb_connection_t *c, xcb_window_t root, const char *program) {
    std::string cls = program;
    if (auto slash = cls.rfind('/'); slash != std::string::npos)
        cls = cls.substr(slash + 1);
    const xcb_atom_t wmClass = XCB_ATOM_WM_CLASS;
    const xcb_atom_t wmName = XCB_ATOM_WM_NAME;
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own output must not mix with the figures.
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        execl(program, program, static_cast<char *>(nullptr));
        _exit(127);
    }
    // The tray's panel, then the program's window embedded below it.
    const xcb_window_t panel =
        find(c, root, [&](xcb_window_t w) { return property(c, w, wmName) == "panel"; });
    if (panel == XCB_WINDOW_NONE)
        return 2;
    while (msSince(t0) < 20000) {
        const xcb_window_t icon = find(c, panel, [&](xcb_window_t w) {
            return property(c, w, wmClass).rfind(cls + '\0', 0) == 0 && viewable(c, w);
        });
        if (icon != XCB_WINDOW_NONE) {
            std::printf("%.1f %d\n", msSince(t0), static_cast<int>(pid));
            return 0;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 1;
}

int click(xcb_connection_t *c, xcb_window_t root, int x, int y, const std::string &title) {
    const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<int16_t>(x),
                        static_cast<int16_t>(y), 0);
    xcb_flush(c);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto t0 = Clock::now();
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(c);
    while (msSince(t0) < 20000) {
        const xcb_window_t window = find(c, root, [&](xcb_window_t w) {
            return viewable(c, w) && property(c, w, netName) == title && atLeast(c, w, 64);
        });
        if (window != XCB_WINDOW_NONE) {
            // Painted: the panel's title bar is no longer the black of a new
            // window.
            Reply<xcb_get_image_reply_t> image(
                xcb_get_image_reply(
                    c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 40, 8, 1, 1, ~0u),
                    nullptr),
                &std::free);
            if (image && xcb_get_image_data_length(image.get()) >= 3) {
                const uint8_t *p = xcb_get_image_data(image.get());
                if (p[0] | p[1] | p[2]) {
                    std::printf("%.1f\n", msSince(t0));
                    return 0;
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return 1;
}

} // namespace

int main(int argc, char **argv) {
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return 2;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    if (argc == 3 && std::string(argv[1]) == "start")
        return start(c, root, argv[2]);
    if (argc == 5 && std::string(argv[1]) == "click")
        return click(c, root, std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    std::fprintf(stderr, "usage: x11_probe start PROGRAM | click X Y TITLE\n");
    return 2;
}
