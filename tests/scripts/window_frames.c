// What a window shows around a key: presses KEY in WINDOW (XTest; "none"
// presses nothing), then writes the window's pixels at every change the X
// server reports for the next MS milliseconds, as OUT/frame-NNN.ppm (the
// first, frame-000, is from before the key), and the window's size with each
// as OUT/frames.txt. A window that cannot be seen (minimized) gives no
// frame. Prints "ready" once it watches.
//
//   window_frames WINDOW KEY MS OUT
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

static int ignoreError(Display* dpy, XErrorEvent* e) {
  (void)dpy;
  (void)e;
  return 0;
}

static void save(Display* dpy, Window win, const char* out, int n, double at, FILE* list) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(dpy, win, &a)) return;
  XImage* image = XGetImage(dpy, win, 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
  if (!image) return;
  char name[512];
  snprintf(name, sizeof name, "%s/frame-%03d.ppm", out, n);
  FILE* f = fopen(name, "wb");
  if (f) {
    fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        const unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
        fwrite(rgb, 1, 3, f);
      }
    }
    fclose(f);
  }
  fprintf(list, "frame-%03d.ppm %d %d %.1f\n", n, a.width, a.height, at);
  XDestroyImage(image);
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: window_frames WINDOW KEY MS OUT\n");
    return 64;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) return 1;
  XSetErrorHandler(ignoreError);
  const Window win = (Window)strtoul(argv[1], NULL, 0);
  const int pressNone = strcmp(argv[2], "none") == 0;
  const KeyCode key = pressNone ? 1 : XKeysymToKeycode(dpy, XStringToKeysym(argv[2]));
  const double ms = atof(argv[3]);
  int event = 0, error = 0;
  if (!key || !XDamageQueryExtension(dpy, &event, &error)) return 1;
  char listName[512];
  snprintf(listName, sizeof listName, "%s/frames.txt", argv[4]);
  FILE* list = fopen(listName, "w");
  if (!list) return 1;
  const Damage damage = XDamageCreate(dpy, win, XDamageReportNonEmpty);
  XSync(dpy, False);
  save(dpy, win, argv[4], 0, 0, list);
  const double start = nowMs();
  printf("ready\n");
  fflush(stdout);
  if (!pressNone) {
    XTestFakeKeyEvent(dpy, key, True, CurrentTime);
    XTestFakeKeyEvent(dpy, key, False, CurrentTime);
    XFlush(dpy);
  }
  int n = 1;
  for (double left; (left = start + ms - nowMs()) > 0;) {
    struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
    if (!XPending(dpy)) poll(&p, 1, (int)left + 1);
    int changed = 0;
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      changed = changed || e.type == event + XDamageNotify;
    }
    if (!changed) continue;
    XDamageSubtract(dpy, damage, None, None);
    save(dpy, win, argv[4], n++, nowMs() - start, list);
  }
  fclose(list);
  XCloseDisplay(dpy);
  return 0;
}
