// headless.cpp: starting the library without a display, with the real archive.
#include "headless/headless.h"
#include "settings.h"
#include "shell/catalogue.h"
#include <errno.h>
#include <stdlib.h>
#include <string.h>

static GFX_DRIVER fake_driver;
static KEYBOARD_DRIVER fake_keyboard;
static DATAFILE *datafile;
static int started;

DATAFILE *headless_start() {
   if (!started) {
      install_allegro(SYSTEM_NONE, &errno, atexit);
      memset(&fake_driver, 0, sizeof fake_driver);
      fake_driver.w = 640;
      fake_driver.h = 480;
      fake_driver.name = fake_driver.desc = fake_driver.ascii_name = "headless";
      gfx_driver = &fake_driver;
      // readkey() takes nothing out of the buffer without a keyboard driver;
      // a driver with no functions lets simulate_keypress() and readkey() work.
      memset(&fake_keyboard, 0, sizeof fake_keyboard);
      keyboard_driver = &fake_keyboard;
      started = 1;
   }
   if (!datafile) {
      packfile_password(TOLVANE_PASSWORD);
      datafile = load_datafile(TOLVANE_DATA_DAT);
      if (datafile)
         headless_set_palette(catalogue_palette(datafile, DAT_GAME_PALETTE));
   }
   headless_mouse(0, 0, 0);
   headless_release_keys();
   return datafile;
}

void headless_set_palette(const RGB *palette) {
   // The library's set_palette calls into the graphics driver once there is
   // one, and the stand-in driver has no functions: hide it meanwhile.
   GFX_DRIVER *driver = gfx_driver;
   gfx_driver = NULL;
   set_palette(palette);
   gfx_driver = driver;
}

DATAFILE *headless_archive() {
   return datafile;
}

BITMAP *headless_buffer() {
   BITMAP *bmp = create_bitmap_ex(8, 640, 480);
   clear_bitmap(bmp);
   return bmp;
}

void headless_mouse(int x, int y, int buttons) {
   mouse_x = x;
   mouse_y = y;
   mouse_b = buttons;
}

void headless_release_keys() {
   for (int i = 0; i < KEY_MAX; i++)
      key[i] = 0;
   clear_keybuf();
}
