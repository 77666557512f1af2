// Preloaded into the game by bench/window_timing.sh, it times the window from outside, so
// that any build, an old one included, is measured the same way:
// - RR_T0_NS set (the launcher's clock just before it started the program): at the first
//   buffer swap it prints how long after that the first frame reached the screen, and ends
//   the program.
// - RR_SECONDS set: from the first swap on, each frame's work — from the frame's first look
//   at the event queue to the end of its swap, leaving out the rest the frame cap takes after
//   it — for that many seconds (or until the game ends, if sooner); then the frames' median,
//   99th percentile and worst, and the program ends.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

typedef int (*SwapFn)(void*);
typedef int (*PollFn)(void*);

static long long NowNs(void) {
    struct timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

enum { kMaxFrames = 1 << 20 };
static double g_ms[kMaxFrames];
static long g_frames = 0;
static long long g_firstSwap = 0, g_frameStart = 0;
static int g_afterSwap = 0;

static int ByValue(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double At(double q) {
    long i = (long)(q * (double)g_frames);
    if (i >= g_frames) i = g_frames - 1;
    return g_ms[i];
}

static long long g_lastSwap = 0;
static int g_reported = 0;

static void Report(void) {
    g_reported = 1;
    qsort(g_ms, (size_t)g_frames, sizeof g_ms[0], ByValue);
    fprintf(stderr, "window frames: %ld in %.0f s, p50 %.2f ms, p99 %.2f ms, worst %.2f ms\n",
            g_frames, (double)(g_lastSwap - g_firstSwap) / 1e9, At(0.5), At(0.99),
            g_ms[g_frames - 1]);
    fflush(stderr);
}

int SDL_PollEvent(void* event) {
    static PollFn real = NULL;
    if (!real) real = (PollFn)dlsym(RTLD_NEXT, "SDL_PollEvent");
    if (g_afterSwap) {
        g_afterSwap = 0;
        g_frameStart = NowNs();
    }
    return real(event);
}

int SDL_GL_SwapWindow(void* window) {
    static SwapFn real = NULL;
    if (!real) real = (SwapFn)dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    const int result = real(window);
    const long long now = NowNs();
    const char* t0 = getenv("RR_T0_NS");
    if (t0 && *t0) {
        fprintf(stderr, "first frame: %.1f ms\n", (double)(now - atoll(t0)) / 1e6);
        fflush(stderr);
        _exit(0);
    }
    const char* seconds = getenv("RR_SECONDS");
    if (!seconds || !*seconds) return result;
    if (g_firstSwap == 0) {
        g_firstSwap = now;
    } else if (g_frameStart != 0 && g_frames < kMaxFrames) {
        g_ms[g_frames++] = (double)(now - g_frameStart) / 1e6;
    }
    g_frameStart = 0;
    g_afterSwap = 1;
    g_lastSwap = now;
    if ((double)(now - g_firstSwap) / 1e9 >= atof(seconds) && g_frames > 0) {
        Report();
        _exit(0);
    }
    return result;
}

// A game that ends sooner (the bot won) reports the frames it had.
__attribute__((destructor)) static void AtExit(void) {
    if (g_frames > 0 && !g_reported) Report();
}
