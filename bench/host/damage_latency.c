// Key to picture, as the X server sees it: presses a key in a window (XTest)
// and times the first damage event after which the window's pixels differ
// from before the key.
//
//   damage_latency WINDOW KEY TRIALS STILL_MS [UNDO_KEY]
//
// WINDOW is an X window id, KEY and UNDO_KEY key names (Up, Escape, ...).
// Before each trial nothing is drawn in the window for STILL_MS; UNDO_KEY,
// when given, is pressed after each trial to bring the screen back. Prints one
// latency in milliseconds per line ("-" for a trial without a change).
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

static Display* dpy;
static Window win;
static int damageEvent;

// The window's pixels (freed by the caller).
static XImage* grab(void) {
  XWindowAttributes a;
  XGetWindowAttributes(dpy, win, &a);
  return XGetImage(dpy, win, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
}

static int samePixels(const XImage* a, const XImage* b) {
  if (!a || !b || a->width != b->width || a->height != b->height) return 0;
  return memcmp(a->data, b->data, (size_t)a->bytes_per_line * (size_t)a->height) == 0;
}

// Waits up to `ms` for the next damage event; its arrival time, or -1.
static double nextDamage(double ms) {
  const double until = nowMs() + ms;
  for (;;) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == damageEvent + XDamageNotify) {
        const double at = nowMs();
        XDamageSubtract(dpy, ((XDamageNotifyEvent*)&e)->damage, None, None);
        return at;
      }
    }
    const double left = until - nowMs();
    if (left <= 0) return -1;
    struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, (int)left + 1);
  }
}

// Waits until the window's pixels stay the same for `quietMs` (at most ten
// seconds): nothing drawn, or (a window that redraws every frame) the same
// pixels drawn again.
static void waitStill(double quietMs) {
  const double giveUp = nowMs() + 10000;
  XImage* last = grab();
  double since = nowMs();
  while (nowMs() < giveUp && nowMs() - since < quietMs) {
    if (nextDamage(quietMs - (nowMs() - since)) < 0) break;
    XImage* now = grab();
    if (!samePixels(last, now)) since = nowMs();
    if (last) XDestroyImage(last);
    last = now;
  }
  if (last) XDestroyImage(last);
}

static void tap(KeyCode code, int down) {
  XTestFakeKeyEvent(dpy, code, down, CurrentTime);
  XFlush(dpy);
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: damage_latency WINDOW KEY TRIALS STILL_MS [UNDO_KEY]\n");
    return 64;
  }
  dpy = XOpenDisplay(NULL);
  if (!dpy) return 1;
  win = (Window)strtoul(argv[1], NULL, 0);
  const KeyCode key = XKeysymToKeycode(dpy, XStringToKeysym(argv[2]));
  const int trials = atoi(argv[3]);
  const double stillMs = atof(argv[4]);
  const KeyCode undo = argc > 5 ? XKeysymToKeycode(dpy, XStringToKeysym(argv[5])) : 0;
  int errorBase = 0;
  if (!key || !XDamageQueryExtension(dpy, &damageEvent, &errorBase)) return 1;
  XDamageCreate(dpy, win, XDamageReportNonEmpty);
  srand((unsigned)time(NULL));
  for (int t = 0; t < trials; ++t) {
    waitStill(stillMs);
    XImage* before = grab();
    // A random phase against the window's refresh.
    const struct timespec phase = {0, (long)(rand() % 30) * 1000000L};
    nanosleep(&phase, NULL);
    while (XPending(dpy)) {  // damage from before the key does not count
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type == damageEvent + XDamageNotify) {
        XDamageSubtract(dpy, ((XDamageNotifyEvent*)&e)->damage, None, None);
      }
    }
    const double pressed = nowMs();
    tap(key, True);
    double shown = -1;
    for (double at; shown < 0 && (at = nextDamage(pressed + 1000 - nowMs())) >= 0;) {
      XImage* after = grab();
      if (!samePixels(before, after)) shown = at;
      if (after) XDestroyImage(after);
    }
    tap(key, False);
    if (before) XDestroyImage(before);
    if (shown < 0) {
      printf("-\n");
    } else {
      printf("%.1f\n", shown - pressed);
    }
    fflush(stdout);
    if (undo) {
      waitStill(300);
      tap(undo, True);
      tap(undo, False);
    }
  }
  XCloseDisplay(dpy);
  return 0;
}
