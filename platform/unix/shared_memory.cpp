// shared_memory.cpp: the MIT-SHM probe before the X11 port shares the
// picture's memory with the server, and the segment's release.
//
// Library internals used here: _xwin.display and _xwin.window, the port's
// connection and drawing window, locked by XLOCK; _xwin.use_shm and
// _xwin.shminfo, the segment the port made when it set the mode.
#include "platform/unix/shared_memory.h"
#include "platform/unix/x11_window.h"
#include <X11/Xlibint.h>
#include <X11/extensions/XShm.h>
#include <stdint.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>

// While the probe runs, the errors of its MIT-SHM requests are its answer:
// the server refused the segment. Every other error goes on to the handler
// the display had (display_lost.h).
static int shm_major, shm_refused;
static XErrorHandler display_handler;

// Xlib's XErrorHandler type fixes the event's pointer as non-const.
// cppcheck-suppress constParameterCallback
static int on_probe_error(Display *display, XErrorEvent *error) {
   if (error->request_code == shm_major) {
      shm_refused = 1;
      return 0;
   }
   return display_handler(display, error);
}

// A pattern in a segment the game made, put by the server into a pixmap
// and read back: not there when the server refused the segment, or attached
// another one of the same number (the game in an IPC namespace of its own).
static int shared_pixel_seen(Display *display, XImage *image, XShmSegmentInfo *info) {
   int number = DefaultScreen(display);
   unsigned depth = (unsigned)DefaultDepth(display, number);
   unsigned long pattern = 0x5a3c96UL & (depth >= 32 ? ~0UL : (1UL << depth) - 1);
   XPutPixel(image, 0, 0, pattern);
   display_handler = XSetErrorHandler(on_probe_error);
   shm_refused = 0;
   int seen = 0;
   if (XShmAttach(display, info)) {
      Pixmap pixmap = XCreatePixmap(display, _xwin.window, 1, 1, depth);
      GC gc = XCreateGC(display, pixmap, 0, NULL);
      XSetForeground(display, gc, 0);
      XFillRectangle(display, pixmap, gc, 0, 0, 1, 1);
      XShmPutImage(display, pixmap, gc, image, 0, 0, 0, 0, 1, 1, False);
      XImage *back = XGetImage(display, pixmap, 0, 0, 1, 1, AllPlanes, ZPixmap);
      seen = back && !shm_refused && XGetPixel(back, 0, 0) == pattern;
      if (back)
         XDestroyImage(back);
      XFreeGC(display, gc);
      XFreePixmap(display, pixmap);
      XShmDetach(display, info);
      XSync(display, False);
   }
   XSetErrorHandler(display_handler);
   return seen;
}

// The port shares memory only where DISPLAY names a local display: this is its test.
static int display_is_local() {
   const char *name = XDisplayName(NULL);
   return !name || name[0] == ':' || strncmp(name, "unix:", 5) == 0;
}

int shared_memory_works() {
   // Elsewhere the check would cost six round trips for nothing.
   if (!has_x11_window() || !display_is_local())
      return 1;
   Display *display = _xwin.display;
   XLOCK();
   int works = 1, event, error;
   if (XQueryExtension(display, "MIT-SHM", &shm_major, &event, &error) &&
       XShmQueryExtension(display)) {
      int number = DefaultScreen(display);
      XShmSegmentInfo info;
      memset(&info, 0, sizeof info);
      XImage *image =
          XShmCreateImage(display, DefaultVisual(display, number),
                          (unsigned)DefaultDepth(display, number), ZPixmap, NULL, &info, 1, 1);
      // Where a segment cannot be made, the library goes without by itself.
      info.shmid = image
                       ? shmget(IPC_PRIVATE, (size_t)image->bytes_per_line * (size_t)image->height,
                                IPC_CREAT | 0600)
                       : -1;
      if (info.shmid != -1) {
         void *at = shmat(info.shmid, NULL, 0);
         // shmat's failure is the address -1.
         if ((intptr_t)at != -1) {
            info.shmaddr = image->data = (char *)at;
            info.readOnly = True;
            works = shared_pixel_seen(display, image, &info);
            shmdt(info.shmaddr);
         }
         shmctl(info.shmid, IPC_RMID, NULL);
      }
      if (image) {
         image->data = NULL;
         XDestroyImage(image);
      }
   }
   XUNLOCK();
   return works;
}

void shared_memory_release() {
   if (has_x11_window() && _xwin.use_shm)
      shmctl(_xwin.shminfo.shmid, IPC_RMID, NULL);
}
