#include "host/sdl/sdl_shared_pixels.h"

#if FROSTOPIA_WITH_XSHM
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace {
int ignoreError(::Display*, XErrorEvent*) { return 0; }
}  // namespace

struct SharedPixels::Link {
  ::Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XShmSegmentInfo segment{};
  XImage* image = nullptr;
  unsigned long lastShown = 0;  // the request that showed them last
  bool copying = false;         // the server may not have copied them yet

  ~Link() {
    release();
    if (gc) XFreeGC(display, gc);
  }

  // The window's X connection, when its pixels can be laid out as 0x00RRGGBB.
  bool connect(SDL_Window* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XShmQueryExtension(display) || !XGetWindowAttributes(display, window, &attributes)) return false;
    visual = attributes.visual;
    depth = attributes.depth;
    // As SDL's own surface, the pixel values are the colours' (Xvfb's visual
    // is DirectColor, a desktop's TrueColor).
    if (depth != 24 || (visual->c_class != TrueColor && visual->c_class != DirectColor) ||
        visual->red_mask != 0xff0000 ||
        visual->green_mask != 0xff00 || visual->blue_mask != 0xff) {
      return false;
    }
    gc = XCreateGC(display, window, 0, nullptr);
    return gc != nullptr;
  }

  bool make(int w, int h) {
    image = XShmCreateImage(display, visual, depth, ZPixmap, nullptr, &segment, w, h);
    if (!image) return false;
    if (image->bits_per_pixel != 32 || image->bytes_per_line % 4 != 0) {
      XDestroyImage(image);
      image = nullptr;
      return false;
    }
    segment.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * h, IPC_CREAT | 0600);
    void* memory = segment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(segment.shmid, nullptr, 0);
    if (memory == reinterpret_cast<void*>(-1)) {
      if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
      XDestroyImage(image);
      image = nullptr;
      return false;
    }
    segment.shmaddr = image->data = static_cast<char*>(memory);
    segment.readOnly = False;
    // A server that cannot reach the memory (another machine, another IPC
    // namespace) answers with an error; it is told by the segment's count of
    // attachments instead, so the error is only swallowed.
    XSync(display, False);
    XErrorHandler previous = XSetErrorHandler(ignoreError);
    XShmAttach(display, &segment);
    XSync(display, False);
    XSetErrorHandler(previous);
    shmid_ds state{};
    const bool shared = shmctl(segment.shmid, IPC_STAT, &state) == 0 && state.shm_nattch >= 2;
    shmctl(segment.shmid, IPC_RMID, nullptr);  // gone once both have let go
    if (!shared) {
      shmdt(segment.shmaddr);
      image->data = nullptr;
      XDestroyImage(image);
      image = nullptr;
      return false;
    }
    return true;
  }

  void release() {
    if (!image) return;
    awaitCopied();
    XShmDetach(display, &segment);
    XSync(display, False);
    shmdt(segment.shmaddr);
    image->data = nullptr;
    XDestroyImage(image);
    image = nullptr;
  }

  void awaitCopied() {
    if (!copying) return;
    // The copy is done once the server has answered a later request; its
    // note that it copied them may be waiting unread.
    if (LastKnownRequestProcessed(display) < lastShown) XEventsQueued(display, QueuedAfterReading);
    if (LastKnownRequestProcessed(display) < lastShown) XSync(display, False);
    copying = false;
  }

  void show(const SDL_Rect* rects, int count) {
    if (count <= 0) return;
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = rects[i];
      XShmPutImage(display, window, gc, image, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                   static_cast<unsigned>(r.h), i == count - 1);  // the last one says when it is done
    }
    lastShown = NextRequest(display) - 1;
    copying = true;
    XFlush(display);
  }
};

SharedPixels::SharedPixels() = default;
SharedPixels::~SharedPixels() = default;

bool SharedPixels::fit(SDL_Window* window) {
  if (!link_) {
    link_ = std::make_unique<Link>();
    if (!link_->connect(window)) {
      link_.reset();
      return false;
    }
  }
  int w = 0, h = 0;
  SDL_GetWindowSizeInPixels(window, &w, &h);
  if (link_->image && link_->image->width == w && link_->image->height == h) return true;
  link_->release();
  return w > 0 && h > 0 && link_->make(w, h);
}

uint32_t* SharedPixels::pixels() const { return reinterpret_cast<uint32_t*>(link_->image->data); }
int SharedPixels::pitch() const { return link_->image->bytes_per_line / 4; }
int SharedPixels::width() const { return link_->image->width; }
int SharedPixels::height() const { return link_->image->height; }
void SharedPixels::awaitCopied() { link_->awaitCopied(); }
void SharedPixels::show(const SDL_Rect* rects, int count) { link_->show(rects, count); }

#else

struct SharedPixels::Link {};
SharedPixels::SharedPixels() = default;
SharedPixels::~SharedPixels() = default;
bool SharedPixels::fit(SDL_Window*) { return false; }
uint32_t* SharedPixels::pixels() const { return nullptr; }
int SharedPixels::pitch() const { return 0; }
int SharedPixels::width() const { return 0; }
int SharedPixels::height() const { return 0; }
void SharedPixels::awaitCopied() {}
void SharedPixels::show(const SDL_Rect*, int) {}

#endif
