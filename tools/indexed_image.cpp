// indexed_image.cpp: quantising cairo drawings to the palette and writing 8-bit BMP files.
#include "indexed_image.h"
#include <stdio.h>

INDEXED_IMAGE image_create(int w, int h, int index) {
   INDEXED_IMAGE img;
   img.w = w;
   img.h = h;
   // The cast makes the product a size_t, and the index is cut to its low 8 bits.
   img.pixel.assign((size_t)w * h, (uint8_t)index);
   return img;
}

INDEXED_IMAGE image_from_surface(cairo_surface_t *surface, const PALETTE_TABLE *table,
                                 RGB8 backdrop, int min_alpha) {
   cairo_surface_flush(surface);
   int w = cairo_image_surface_get_width(surface);
   int h = cairo_image_surface_get_height(surface);
   int stride = cairo_image_surface_get_stride(surface);
   const unsigned char *data = cairo_image_surface_get_data(surface);
   // Starts with index 0 everywhere, so pixels skipped below are already transparent.
   INDEXED_IMAGE img = image_create(w, h, 0);
   for (int y = 0; y < h; y++) {
      const uint32_t *row = (const uint32_t *)(data + (size_t)y * stride);
      for (int x = 0; x < w; x++) {
         uint32_t p = row[x]; // premultiplied ARGB
         int a = p >> 24;
         if (a < min_alpha)
            continue;
         RGB8 c;
         // The drawn colour already carries its alpha, so only the backdrop is weighted. A channel
         // of 128 at alpha 128 over a backdrop of 100 gives 128 + 49 = 177.
         c.r = (int)((p >> 16) & 255) + backdrop.r * (255 - a) / 255;
         c.g = (int)((p >> 8) & 255) + backdrop.g * (255 - a) / 255;
         c.b = (int)(p & 255) + backdrop.b * (255 - a) / 255;
         // palette_nearest never answers 0, so a pixel that passed the alpha test cannot turn
         // transparent.
         image_at(&img, x, y) = (uint8_t)palette_nearest(table, c);
      }
   }
   return img;
}

// Low byte first, as BMP wants, whatever the byte order of the machine.
static void put16(FILE *f, unsigned v) {
   fputc(v & 255, f);
   fputc((v >> 8) & 255, f);
}

static void put32(FILE *f, unsigned v) {
   put16(f, v & 0xFFFF);
   put16(f, v >> 16);
}

int image_save_bmp(const INDEXED_IMAGE *img, const PALETTE_TABLE *table, const char *path) {
   FILE *f = fopen(path, "wb");
   if (!f)
      return -1;
   // BMP rows are padded to a multiple of 4 bytes: a width of 181 takes 184.
   unsigned row_bytes = (img->w + 3) & ~3u;
   // File header, info header and 256 palette entries of 4 bytes: the pixels start at byte 1078.
   unsigned offset = 14 + 40 + 256 * 4;
   fputc('B', f);
   fputc('M', f);
   put32(f, offset + row_bytes * img->h);
   put32(f, 0);
   put32(f, offset);
   put32(f, 40); // BITMAPINFOHEADER
   put32(f, img->w);
   put32(f, img->h); // positive: rows stored bottom to top
   put16(f, 1);
   put16(f, 8);
   put32(f, 0); // no compression
   put32(f, row_bytes * img->h);
   // Resolution across and down in pixels per metre, about 72 per inch.
   put32(f, 2835);
   put32(f, 2835);
   put32(f, 256);
   put32(f, 0);
   // Palette entries are stored blue, green, red and a zero byte.
   for (int i = 0; i < 256; i++) {
      fputc(table->entry[i].b, f);
      fputc(table->entry[i].g, f);
      fputc(table->entry[i].r, f);
      fputc(0, f);
   }
   for (int y = img->h - 1; y >= 0; y--) {
      fwrite(&img->pixel[(size_t)y * img->w], 1, img->w, f);
      for (unsigned pad = img->w; pad < row_bytes; pad++)
         fputc(0, f);
   }
   // fclose writes out what is still buffered, so its result is part of whether the save worked.
   return fclose(f) == 0 ? 0 : -1;
}
