// indexed_image.h: 8-bit pictures in palette indices, made from cairo drawings and saved as BMP.
#pragma once
#include "palette_table.h"
#include <cairo.h>
#include <stdint.h>
#include <vector>

struct INDEXED_IMAGE {
   int w, h;
   std::vector<uint8_t> pixel; // w * h indices, rows top to bottom
};

INDEXED_IMAGE image_create(int w, int h, int index);
inline uint8_t &image_at(INDEXED_IMAGE *img, int x, int y) {
   return img->pixel[y * img->w + x];
}

// Turns a drawing into palette indices. A pixel covered less than min_alpha
// (0..255) becomes index 0, transparent in the game; any other pixel is laid
// over the backdrop (the colour the picture will stand on, so that edges blend
// into it) and takes the nearest entry other than 0.
INDEXED_IMAGE image_from_surface(cairo_surface_t *surface, const PALETTE_TABLE *table,
                                 RGB8 backdrop, int min_alpha);

// Writes an uncompressed 8-bit BMP with the whole palette; returns 0 on success.
int image_save_bmp(const INDEXED_IMAGE *img, const PALETTE_TABLE *table, const char *path);
