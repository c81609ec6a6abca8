// draw_icon.cpp: the desktop icons (PNG at each size, one SVG), the window icons (every size
// as _NET_WM_ICON data) and the Windows program's icon.
//
// Usage: draw_icon ASSET_DIR FONT_DIR OUT_DIR ICO_SIZES SIZE...
// Writes OUT_DIR/SIZE/tolvane.png for every SIZE, OUT_DIR/tolvane.svg,
// OUT_DIR/tolvane_window_icons.h (tolvane_window_icons: every SIZE) and
// OUT_DIR/tolvane.ico (the sizes of ICO_SIZES, a comma-separated list, each
// one of the SIZEs).
#include "art.h"
#include "ico_file.h"
#include "icon_mark.h"
#include <algorithm>
#include <cairo-svg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <vector>

// The size the scalable icon is laid out at.
static const int SVG_SIZE = 256;

static cairo_surface_t *draw(const ART *art, int size) {
   cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
   cairo_t *cr = cairo_create(surface);
   icon_mark(cr, art, size);
   cairo_destroy(cr);
   cairo_surface_flush(surface);
   return surface;
}

static std::string write_png(const ART *art, int size, const std::string &dir) {
   mkdir(dir.c_str(), 0777);
   std::string path = dir + "/tolvane.png";
   cairo_surface_t *surface = draw(art, size);
   cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
   cairo_surface_destroy(surface);
   return status == CAIRO_STATUS_SUCCESS ? "" : "cannot write " + path;
}

static std::string write_svg(const ART *art, const std::string &path) {
   cairo_surface_t *surface = cairo_svg_surface_create(path.c_str(), SVG_SIZE, SVG_SIZE);
   cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
   cairo_t *cr = cairo_create(surface);
   icon_mark(cr, art, SVG_SIZE);
   cairo_destroy(cr);
   cairo_surface_finish(surface);
   cairo_status_t status = cairo_surface_status(surface);
   cairo_surface_destroy(surface);
   return status == CAIRO_STATUS_SUCCESS ? "" : "cannot write " + path;
}

// The mark's pixels row by row as 0xAARRGGBB with the colour not multiplied
// by alpha (un-multiplied as cairo's PNG writer does, so the pixels are those
// of the PNG icons).
static std::vector<uint32_t> straight_pixels(const ART *art, int size) {
   cairo_surface_t *surface = draw(art, size);
   const unsigned char *data = cairo_image_surface_get_data(surface);
   int stride = cairo_image_surface_get_stride(surface);
   std::vector<uint32_t> pixels;
   for (int y = 0; y < size; y++)
      for (int x = 0; x < size; x++) {
         uint32_t p = ((const uint32_t *)(data + (size_t)y * stride))[x];
         uint32_t a = p >> 24, argb = 0;
         if (a > 0) {
            uint32_t r = (((p >> 16) & 255) * 255 + a / 2) / a,
                     g = (((p >> 8) & 255) * 255 + a / 2) / a, b = ((p & 255) * 255 + a / 2) / a;
            argb = a << 24 | r << 16 | g << 8 | b;
         }
         pixels.push_back(argb);
      }
   cairo_surface_destroy(surface);
   return pixels;
}

// The window icons as _NET_WM_ICON wants them, in C source: for each size
// its width and height, then its pixels.
static std::string write_window_icons(const ART *art, const std::vector<int> &sizes,
                                      const std::string &path) {
   FILE *f = fopen(path.c_str(), "w");
   if (!f)
      return "cannot write " + path;
   fprintf(f, "/* The window icons at every size, drawn by draw_icon. */\n");
   fprintf(f, "static const unsigned int tolvane_window_icons[] = {\n");
   for (int size : sizes) {
      fprintf(f, "%d, %d,\n", size, size);
      std::vector<uint32_t> pixels = straight_pixels(art, size);
      for (size_t i = 0; i < pixels.size(); i++)
         fprintf(f, "0x%08X,%s", (unsigned)pixels[i], i % 8 == 7 ? "\n" : " ");
      fprintf(f, "\n");
   }
   fprintf(f, "};\n");
   return fclose(f) == 0 ? "" : "cannot write " + path;
}

static cairo_status_t append_bytes(void *out, const unsigned char *data, unsigned int length) {
   ((std::string *)out)->append((const char *)data, length);
   return CAIRO_STATUS_SUCCESS;
}

// The Windows icon at each size of the list, "16,24,...": the PNG icons'
// pixels, and the PNG file's own bytes where the .ico holds PNG.
static std::string write_ico_file(const ART *art, const std::string &list,
                                  const std::vector<int> &sizes, const std::string &path) {
   std::vector<ICO_IMAGE> images;
   for (size_t at = 0; at < list.size();) {
      size_t comma = std::min(list.find(',', at), list.size());
      int size = atoi(list.substr(at, comma - at).c_str());
      if (std::find(sizes.begin(), sizes.end(), size) == sizes.end())
         return "the icon size " + list.substr(at, comma - at) + " is not drawn as PNG";
      ICO_IMAGE image = {size, straight_pixels(art, size), ""};
      if (size >= 256) {
         cairo_surface_t *surface = draw(art, size);
         cairo_status_t status =
             cairo_surface_write_to_png_stream(surface, append_bytes, &image.png);
         cairo_surface_destroy(surface);
         if (status != CAIRO_STATUS_SUCCESS)
            return "cannot draw the " + std::to_string(size) + " px icon as PNG";
      }
      images.push_back(image);
      at = comma + 1;
   }
   return write_ico(path, images);
}

int main(int argc, char **argv) {
   if (argc < 6) {
      fprintf(stderr, "usage: draw_icon ASSET_DIR FONT_DIR OUT_DIR ICO_SIZES SIZE...\n");
      return 2;
   }
   std::string assets = argv[1], out = argv[3];
   ART art;
   std::string problem = art_open(&art, (assets + "/palette.txt").c_str(), argv[2]);
   mkdir(out.c_str(), 0777);
   std::vector<int> sizes;
   for (int i = 5; i < argc && problem.empty(); i++) {
      int size = atoi(argv[i]);
      problem = size > 0 ? write_png(&art, size, out + "/" + argv[i])
                         : "bad size " + std::string(argv[i]);
      sizes.push_back(size);
   }
   if (problem.empty())
      problem = write_svg(&art, out + "/tolvane.svg");
   if (problem.empty())
      problem = write_window_icons(&art, sizes, out + "/tolvane_window_icons.h");
   if (problem.empty())
      problem = write_ico_file(&art, argv[4], sizes, out + "/tolvane.ico");
   if (problem.empty())
      art_close(&art);
   if (!problem.empty()) {
      fprintf(stderr, "draw_icon: %s\n", problem.c_str());
      return 1;
   }
   return 0;
}
