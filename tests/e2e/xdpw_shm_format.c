/*
 * A preload for tests only: xdg-desktop-portal-wlr 0.7 (Debian 12) starts a
 * screen cast only when wlr-screencopy offers it a DMA-BUF format besides
 * the shared-memory one, and a wlroots compositor without a GPU (sway
 * headless with the pixman renderer) offers none, so every Start is refused
 * ("unable to receive a valid format from wlr_screencopy"). Without a GPU
 * the portal cannot allocate DMA-BUFs anyway and negotiates shared memory
 * with PipeWire, so this hands it the shared-memory format as the DMA-BUF
 * one, right before the frame's buffer_done, when the compositor named
 * none. Everything else goes through untouched.
 *
 * Built by the end-to-end test that needs it:
 *   cc -shared -fPIC -o xdpw_shm_format.so xdpw_shm_format.c -ldl
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

struct wl_proxy;

/* zwlr_screencopy_frame_v1's events, version 3. */
struct frame_listener {
    void (*buffer)(void *data, struct wl_proxy *frame, uint32_t format, uint32_t width,
                   uint32_t height, uint32_t stride);
    void (*flags)(void *data, struct wl_proxy *frame, uint32_t flags);
    void (*ready)(void *data, struct wl_proxy *frame, uint32_t sec_hi, uint32_t sec_lo,
                  uint32_t nsec);
    void (*failed)(void *data, struct wl_proxy *frame);
    void (*damage)(void *data, struct wl_proxy *frame, uint32_t x, uint32_t y, uint32_t width,
                   uint32_t height);
    void (*linux_dmabuf)(void *data, struct wl_proxy *frame, uint32_t format, uint32_t width,
                         uint32_t height);
    void (*buffer_done)(void *data, struct wl_proxy *frame);
};

/* One frame's listener in front of the portal's own. */
struct frame {
    struct frame_listener listener;
    const struct frame_listener *own;
    void *data;
    uint32_t format, width, height;
    int shm, dmabuf;
};

/* wl_shm's two formats that are not DRM fourcc codes already. */
static uint32_t drm_format(uint32_t shm) {
    if (shm == 0)
        return 0x34325241; /* DRM_FORMAT_ARGB8888 */
    if (shm == 1)
        return 0x34325258; /* DRM_FORMAT_XRGB8888 */
    return shm;
}

static void on_buffer(void *data, struct wl_proxy *proxy, uint32_t format, uint32_t width,
                      uint32_t height, uint32_t stride) {
    struct frame *frame = data;
    frame->shm = 1;
    frame->format = format;
    frame->width = width;
    frame->height = height;
    frame->own->buffer(frame->data, proxy, format, width, height, stride);
}

static void on_flags(void *data, struct wl_proxy *proxy, uint32_t flags) {
    struct frame *frame = data;
    frame->own->flags(frame->data, proxy, flags);
}

/* The frame is over after ready or failed: its proxy is destroyed there. */
static void on_ready(void *data, struct wl_proxy *proxy, uint32_t sec_hi, uint32_t sec_lo,
                     uint32_t nsec) {
    struct frame *frame = data;
    frame->own->ready(frame->data, proxy, sec_hi, sec_lo, nsec);
    free(frame);
}

static void on_failed(void *data, struct wl_proxy *proxy) {
    struct frame *frame = data;
    frame->own->failed(frame->data, proxy);
    free(frame);
}

static void on_damage(void *data, struct wl_proxy *proxy, uint32_t x, uint32_t y, uint32_t width,
                      uint32_t height) {
    struct frame *frame = data;
    frame->own->damage(frame->data, proxy, x, y, width, height);
}

static void on_linux_dmabuf(void *data, struct wl_proxy *proxy, uint32_t format, uint32_t width,
                            uint32_t height) {
    struct frame *frame = data;
    frame->dmabuf = 1;
    frame->own->linux_dmabuf(frame->data, proxy, format, width, height);
}

static void on_buffer_done(void *data, struct wl_proxy *proxy) {
    struct frame *frame = data;
    if (frame->shm && !frame->dmabuf)
        frame->own->linux_dmabuf(frame->data, proxy, drm_format(frame->format), frame->width,
                                 frame->height);
    frame->own->buffer_done(frame->data, proxy);
}

int wl_proxy_add_listener(struct wl_proxy *proxy, void (**implementation)(void), void *data) {
    static int (*next)(struct wl_proxy *, void (**)(void), void *);
    static const char *(*class_of)(struct wl_proxy *);
    if (next == NULL) {
        next = (int (*)(struct wl_proxy *, void (**)(void), void *))dlsym(
            RTLD_NEXT, "wl_proxy_add_listener");
        class_of = (const char *(*)(struct wl_proxy *))dlsym(RTLD_NEXT, "wl_proxy_get_class");
    }
    if (class_of == NULL || strcmp(class_of(proxy), "zwlr_screencopy_frame_v1") != 0)
        return next(proxy, implementation, data);
    struct frame *frame = calloc(1, sizeof *frame);
    if (frame == NULL)
        return next(proxy, implementation, data);
    frame->own = (const struct frame_listener *)implementation;
    frame->data = data;
    frame->listener = (struct frame_listener){on_buffer,       on_flags,  on_ready,
                                              on_failed,       on_damage, on_linux_dmabuf,
                                              on_buffer_done};
    return next(proxy, (void (**)(void)) & frame->listener, frame);
}
