// draw_icon.cpp: the desktop icons (PNG at each size, one SVG) and the window icons (every size
// as _NET_WM_ICON data).
//
// Usage: draw_icon ASSET_DIR FONT_DIR OUT_DIR SIZE...
// Writes OUT_DIR/SIZE/tolvane.png for every SIZE, OUT_DIR/tolvane.svg and
// OUT_DIR/tolvane_window_icons.h (tolvane_window_icons: every SIZE).
#include "art.h"
#include "icon_mark.h"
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

// The window icons as _NET_WM_ICON wants them, in C source: for each size
// its width and height, then its pixels row by row as 0xAARRGGBB with the
// colour not multiplied by alpha (un-multiplied as cairo's PNG writer does,
// so the pixels are those of the PNG icons).
static std::string write_window_icons(const ART *art, const std::vector<int> &sizes,
                                      const std::string &path) {
   FILE *f = fopen(path.c_str(), "w");
   if (!f)
      return "cannot write " + path;
   fprintf(f, "/* The window icons at every size, drawn by draw_icon. */\n");
   fprintf(f, "static const unsigned int tolvane_window_icons[] = {\n");
   for (int size : sizes) {
      cairo_surface_t *surface = draw(art, size);
      const unsigned char *data = cairo_image_surface_get_data(surface);
      int stride = cairo_image_surface_get_stride(surface);
      fprintf(f, "%d, %d,\n", size, size);
      for (int y = 0; y < size; y++) {
         for (int x = 0; x < size; x++) {
            uint32_t p = ((const uint32_t *)(data + (size_t)y * stride))[x];
            uint32_t a = p >> 24, argb = 0;
            if (a > 0) {
               uint32_t r = (((p >> 16) & 255) * 255 + a / 2) / a,
                        g = (((p >> 8) & 255) * 255 + a / 2) / a, b = ((p & 255) * 255 + a / 2) / a;
               argb = a << 24 | r << 16 | g << 8 | b;
            }
            fprintf(f, "0x%08X,%s", (unsigned)argb, x % 8 == 7 ? "\n" : " ");
         }
      }
      fprintf(f, "\n");
      cairo_surface_destroy(surface);
   }
   fprintf(f, "};\n");
   return fclose(f) == 0 ? "" : "cannot write " + path;
}

int main(int argc, char **argv) {
   if (argc < 5) {
      fprintf(stderr, "usage: draw_icon ASSET_DIR FONT_DIR OUT_DIR SIZE...\n");
      return 2;
   }
   std::string assets = argv[1], out = argv[3];
   ART art;
   std::string problem = art_open(&art, (assets + "/palette.txt").c_str(), argv[2]);
   mkdir(out.c_str(), 0777);
   std::vector<int> sizes;
   for (int i = 4; i < argc && problem.empty(); i++) {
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
      art_close(&art);
   if (!problem.empty()) {
      fprintf(stderr, "draw_icon: %s\n", problem.c_str());
      return 1;
   }
   return 0;
}
