// palette_15_bits.cpp: the X11 port's 8-bit to 16-bit table filled with a
// 15-bit visual's pixels.
//
// Library internals used here: _xwin.visual, screen_depth, matching_formats
// and fast_visual_depth, the port's choice of conversion for the visual.
#include "platform/unix/palette_15_bits.h"
#include <allegro.h>
#include <xalleg.h>

// The library's table of the screen pixel for each palette entry, which
// its 8-bit to 16-bit conversion reads: two ints for each entry, the pixel
// and the pixel shifted 16 to the left (src/misc/colconv.c).
extern "C" int *_colorconv_indexed_palette;

static int mask_bits(unsigned long mask) {
   int n = 0;
   for (; mask; mask >>= 1)
      n += (int)(mask & 1);
   return n;
}

static int mask_shift(unsigned long mask) {
   int n = 0;
   for (; mask && !(mask & 1); mask >>= 1)
      n++;
   return n;
}

// A palette channel (6 bits) in the visual's field of the pixel.
static int channel_pixel(int value, unsigned long mask) {
   int full = (value << 2) | (value >> 4);
   int bits = mask_bits(mask);
   // A field wider than 8 bits gets the 8 at its top.
   int field = bits <= 8 ? full >> (8 - bits) : full << (bits - 8);
   return field << mask_shift(mask);
}

// On a 15-bit TrueColor visual the port converts the 8-bit picture with
// its 16-bit table, laid out as 5-6-5 bits: every colour comes out wrong.
// The table is filled again with the visual's own pixels for the palette.
void palette_fix_15_bits() {
   const Visual *visual = _xwin.visual;
   if (_xwin.screen_depth != 8 || _xwin.matching_formats || _xwin.fast_visual_depth != 16 ||
       !visual || visual->c_class != TrueColor || !_colorconv_indexed_palette ||
       mask_bits(visual->red_mask) + mask_bits(visual->green_mask) + mask_bits(visual->blue_mask) !=
           15)
      return;
   PALETTE palette;
   get_palette(palette);
   for (int n = 0; n < PAL_SIZE; n++) {
      int pixel = channel_pixel(palette[n].r, visual->red_mask) |
                  channel_pixel(palette[n].g, visual->green_mask) |
                  channel_pixel(palette[n].b, visual->blue_mask);
      _colorconv_indexed_palette[n] = pixel;
      _colorconv_indexed_palette[PAL_SIZE + n] = pixel << 16;
   }
}
