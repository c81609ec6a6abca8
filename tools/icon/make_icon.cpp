// make_icon.cpp: the desktop icon, one card face of data.dat scaled into a square PNG.
#include "shell/catalogue.h"
#include <allegro.h>
#include <cairo.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

// A palette entry (6 bits a channel) as an opaque 8-bit-a-channel pixel.
static uint32_t opaque_pixel(const RGB *entry) {
   // Stretches 0..63 to 0..255, multiplying before dividing so that integer division loses little:
   // 63 gives 255, 32 gives 129.
   uint32_t r = entry->r * 255u / 63u, g = entry->g * 255u / 63u, b = entry->b * 255u / 63u;
   return 0xff000000u | r << 16 | g << 8 | b;
}

// The 8-bit picture as a cairo surface; colour 0, the mask, becomes transparent.
static cairo_surface_t *to_surface(BITMAP *picture, const RGB *palette) {
   cairo_surface_t *surface =
       cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture->w, picture->h);
   // Flush before touching the pixels directly, and mark the surface dirty afterwards, so that
   // cairo neither holds back drawing nor keeps an old copy.
   cairo_surface_flush(surface);
   unsigned char *data = cairo_image_surface_get_data(surface);
   int stride = cairo_image_surface_get_stride(surface);
   for (int y = 0; y < picture->h; y++) {
      // The stride counts bytes and may exceed 4 * w, so the row is found in bytes before the cast
      // to pixels.
      uint32_t *row = (uint32_t *)(data + y * stride);
      for (int x = 0; x < picture->w; x++) {
         int index = picture->line[y][x];
         // ARGB32 holds premultiplied colour. Alpha here is either 0 or 255, so the channels need
         // no scaling.
         row[x] = index == 0 ? 0 : opaque_pixel(&palette[index]);
      }
   }
   cairo_surface_mark_dirty(surface);
   return surface;
}

int main(int argc, char **argv) {
   if (argc != 6) {
      fprintf(stderr, "usage: make_icon DATA_DAT PASSWORD OBJECT SIZE OUTPUT_PNG\n");
      return 2;
   }
   const char *archive = argv[1];
   int object = atoi(argv[3]);
   int size = atoi(argv[4]);
   // atoi gives 0 for text that is not a number, so such a SIZE is refused here too.
   if (object < 0 || object >= DAT_CARD_BACK || size <= 0) {
      fprintf(stderr, "make_icon: object must be a card face and size positive\n");
      return 2;
   }

   // SYSTEM_NONE sets the library up without a window or input drivers, which is enough for
   // reading a datafile.
   install_allegro(SYSTEM_NONE, &errno, atexit);
   // The password applies to packfiles opened from now on, so it is set just before the load and
   // cleared straight after, whether or not the load worked.
   packfile_password(argv[2]);
   DATAFILE *datafile = load_datafile(archive);
   packfile_password(NULL);
   if (!datafile) {
      fprintf(stderr, "make_icon: cannot load %s\n", archive);
      return 1;
   }
   BITMAP *face = (BITMAP *)datafile[object].dat;
   // The type is tested first: only a DAT_BITMAP entry may have its face pointer followed for the
   // colour depth.
   if (datafile[object].type != DAT_BITMAP || bitmap_color_depth(face) != 8 ||
       datafile[DAT_GAME_PALETTE].type != DAT_PALETTE) {
      fprintf(stderr, "make_icon: %s does not hold an 8-bit face and the palette\n", archive);
      return 1;
   }

   // The face keeps its shape: scaled to the icon's height, centred across.
   cairo_surface_t *source = to_surface(face, (const RGB *)datafile[DAT_GAME_PALETTE].dat);
   cairo_surface_t *icon = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
   cairo_t *cr = cairo_create(icon);
   // The longer side fills the icon. A 60 x 90 face at size 48 gets scale 0.533, is 32 wide, and
   // so starts at left 8, top 0.
   double scale = (double)size / (face->h > face->w ? face->h : face->w);
   int left = (int)((size - face->w * scale) / 2);
   int top = (int)((size - face->h * scale) / 2);
   // Translate before scaling, so that left and top count icon pixels, not card pixels.
   cairo_translate(cr, left, top);
   cairo_scale(cr, scale, scale);
   cairo_set_source_surface(cr, source, 0, 0);
   // The filter belongs to the current source pattern, so it must be set after the source surface
   // is chosen.
   cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
   cairo_paint(cr);
   cairo_destroy(cr);

   // The status is kept while everything is released, then decides the exit code: 1 for data or
   // output trouble, 2 for bad arguments.
   cairo_status_t status = cairo_surface_write_to_png(icon, argv[5]);
   cairo_surface_destroy(icon);
   cairo_surface_destroy(source);
   unload_datafile(datafile);
   if (status != CAIRO_STATUS_SUCCESS) {
      fprintf(stderr, "make_icon: cannot write %s: %s\n", argv[5], cairo_status_to_string(status));
      return 1;
   }
   return 0;
}
