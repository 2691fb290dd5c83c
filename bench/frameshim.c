// Preloaded into a game by bench/peers.py: notes the monotonic time of every frame the program
// hands to the display (SDL presents and swaps, GLX swaps, X image puts) and of every
// SDL_RenderClear, one line each, in $PEERS_SHIM_DIR/frames.<pid>.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

/* -2 until the first note opens the log; -1 without one. */
static int fd = -2;
static __thread int depth;

static double now(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec + ts.tv_nsec * 1e-9;
}

static void note(const char* what, double t0, double t1) {
    if (fd == -2) {
        const char* dir = getenv("PEERS_SHIM_DIR");
        fd = -1;
        if (dir != NULL) {
            char path[4096];
            snprintf(path, sizeof path, "%s/frames.%d", dir, (int)getpid());
            fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        }
    }
    if (fd < 0)
        return;
    char line[128];
    int n = snprintf(line, sizeof line, "%s %.6f %.6f\n", what, t0, t1);
    if (write(fd, line, (size_t)n) < 0)
        fd = -1;
}

#define REAL(name)                                 \
    static name##_t* real;                         \
    if (!real) {                                   \
        real = (name##_t*)dlsym(RTLD_NEXT, #name); \
    }
/* Nested calls (a present that swaps inside the library) count once, as the outer one. */
#define TIMED(kind, call)          \
    do {                           \
        double t0 = now();         \
        ++depth;                   \
        call;                      \
        --depth;                   \
        if (depth == 0)            \
            note(kind, t0, now()); \
    } while (0)

typedef void SDL_RenderPresent_t(void*);
void SDL_RenderPresent(void* r) {
    REAL(SDL_RenderPresent);
    TIMED("present", real(r));
}

typedef void SDL_GL_SwapWindow_t(void*);
void SDL_GL_SwapWindow(void* w) {
    REAL(SDL_GL_SwapWindow);
    TIMED("swap", real(w));
}

typedef int SDL_UpdateWindowSurface_t(void*);
int SDL_UpdateWindowSurface(void* w) {
    REAL(SDL_UpdateWindowSurface);
    int rc;
    TIMED("surface", rc = real(w));
    return rc;
}

/* The start of a frame's drawing: SDL batches the draw calls until the present. */
typedef int SDL_RenderClear_t(void*);
int SDL_RenderClear(void* r) {
    REAL(SDL_RenderClear);
    double t = now();
    int rc = real(r);
    if (depth == 0)
        note("clear", t, t);
    return rc;
}

typedef void glXSwapBuffers_t(void*, unsigned long);
void glXSwapBuffers(void* d, unsigned long w) {
    REAL(glXSwapBuffers);
    TIMED("glx", real(d, w));
}

/* A Qt window's backing store reaches the X server as image puts. */
typedef struct {
    unsigned int sequence;
} cookie;
typedef cookie xcb_put_image_t(void*, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t, int16_t,
                               uint8_t, uint8_t, uint32_t, const uint8_t*);
cookie xcb_put_image(void* c, uint8_t f, uint32_t d, uint32_t g, uint16_t w, uint16_t h, int16_t x, int16_t y,
                     uint8_t l, uint8_t dp, uint32_t n, const uint8_t* data) {
    REAL(xcb_put_image);
    cookie rc;
    TIMED("xcbput", rc = real(c, f, d, g, w, h, x, y, l, dp, n, data));
    return rc;
}

typedef cookie xcb_shm_put_image_t(void*, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                                   uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t, uint32_t,
                                   uint32_t);
cookie xcb_shm_put_image(void* c, uint32_t d, uint32_t g, uint16_t tw, uint16_t th, uint16_t sx, uint16_t sy,
                         uint16_t sw, uint16_t sh, int16_t dx, int16_t dy, uint8_t dp, uint8_t f, uint8_t se,
                         uint32_t seg, uint32_t off) {
    REAL(xcb_shm_put_image);
    cookie rc;
    TIMED("xcbshm", rc = real(c, d, g, tw, th, sx, sy, sw, sh, dx, dy, dp, f, se, seg, off));
    return rc;
}
