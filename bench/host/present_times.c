// When a window shows a new picture, as the X server sees it: the time of
// every damage event in WINDOW for MS milliseconds, events less than a
// millisecond apart taken as one picture (a picture handed over in parts).
//
//   present_times WINDOW MS
//
// Prints one time in milliseconds per line.
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: present_times WINDOW MS\n");
    return 64;
  }
  Display* dpy = XOpenDisplay(NULL);
  if (!dpy) return 1;
  const Window win = (Window)strtoul(argv[1], NULL, 0);
  int damageEvent = 0, errorBase = 0;
  if (!XDamageQueryExtension(dpy, &damageEvent, &errorBase)) return 1;
  XDamageCreate(dpy, win, XDamageReportNonEmpty);
  const double until = nowMs() + atof(argv[2]);
  double last = -1e9;
  for (;;) {
    while (XPending(dpy)) {
      XEvent e;
      XNextEvent(dpy, &e);
      if (e.type != damageEvent + XDamageNotify) continue;
      const double at = nowMs();
      XDamageSubtract(dpy, ((XDamageNotifyEvent*)&e)->damage, None, None);
      if (at - last >= 1.0) printf("%.3f\n", at);
      last = at;
    }
    const double left = until - nowMs();
    if (left <= 0) break;
    struct pollfd p = {ConnectionNumber(dpy), POLLIN, 0};
    poll(&p, 1, (int)left + 1);
  }
  return 0;
}
