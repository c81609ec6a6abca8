// art.cpp: opening the palette and typefaces, and the cairo helpers the pictures share.
#include "art.h"
#include <cairo-ft.h>
#include <math.h>

// Loads the palette and two typefaces into an ART, and gives the drawing code its colours, text,
// shapes and surface copies. art_open returns an empty string on success and otherwise the first
// problem met; art_close undoes a successful open. The drawing helpers work on the caller's cairo
// context, so a colour has to be set before art_text fills with it.
std::string art_open(ART *art, const char *palette_path, const char *font_dir) {
   std::string problem = palette_load(palette_path, &art->palette);
   if (!problem.empty())
      return problem;
   if (FT_Init_FreeType(&art->library))
      return "FreeType does not start";
   std::string regular = std::string(font_dir) + "/DejaVuSans.ttf";
   std::string bold = std::string(font_dir) + "/DejaVuSans-Bold.ttf";
   if (FT_New_Face(art->library, regular.c_str(), 0, &art->regular))
      return "cannot open " + regular;
   if (FT_New_Face(art->library, bold.c_str(), 0, &art->bold))
      return "cannot open " + bold;
   art->cairo_regular = cairo_ft_font_face_create_for_ft_face(art->regular, 0);
   art->cairo_bold = cairo_ft_font_face_create_for_ft_face(art->bold, 0);
   return "";
}

void art_close(ART *art) {
   cairo_font_face_destroy(art->cairo_regular);
   cairo_font_face_destroy(art->cairo_bold);
   // Cairo's caches can still hold the fonts after the destroys above, so they are emptied before
   // FreeType frees the faces beneath them. Every surface and context must be gone by then.
   cairo_debug_reset_static_data();
   FT_Done_Face(art->regular);
   FT_Done_Face(art->bold);
   FT_Done_FreeType(art->library);
}

cairo_surface_t *art_surface(int w, int h) {
   return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
}

void art_colour(cairo_t *cr, const ART *art, const char *name, double alpha) {
   RGB8 c = palette_colour(&art->palette, name);
   cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

void art_text(cairo_t *cr, cairo_font_face_t *face, double size, const char *text, double x,
              double y, int align) {
   cairo_set_font_face(cr, face);
   cairo_set_font_size(cr, size);
   // Set before measuring, because hinted metrics change the extents the alignment uses. Grey
   // antialiasing keeps coloured fringes off the letters.
   cairo_font_options_t *options = cairo_font_options_create();
   cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
   cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
   cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
   cairo_set_font_options(cr, options);
   cairo_font_options_destroy(options);
   cairo_text_extents_t e;
   cairo_text_extents(cr, text, &e);
   // Alignment goes by the ink, not the advance. With x 100, bearing 2 and width 40, centring
   // starts at 78, so the ink covers 80 to 120; right alignment starts at 58 and ends the ink at
   // 100. y is the baseline.
   double left = x;
   if (align == ALIGN_CENTRE)
      left = x - (e.x_bearing + e.width / 2);
   else if (align == ALIGN_RIGHT)
      left = x - (e.x_bearing + e.width);
   cairo_move_to(cr, left, y);
   cairo_text_path(cr, text);
   cairo_fill(cr);
}

void art_rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r) {
   // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
   // arcs are joined by straight edges by themselves, and the caller fills or strokes the path.
   cairo_new_sub_path(cr);
   cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
   cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
   cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
   cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
   cairo_close_path(cr);
}

void art_mix(cairo_t *cr, const ART *art, const char *a, const char *b, int part, int whole) {
   RGB8 c =
       rgb_mix(palette_colour(&art->palette, a), palette_colour(&art->palette, b), part, whole);
   cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// Gives a new surface turned by half a circle, which the caller must destroy. In a 4 x 3 picture,
// pixel (0, 0) lands at (3, 2). The source needs four bytes a pixel.
cairo_surface_t *art_turned(cairo_surface_t *surface) {
   cairo_surface_flush(surface);
   int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
   cairo_surface_t *turned = art_surface(w, h);
   cairo_surface_flush(turned);
   const unsigned char *from = cairo_image_surface_get_data(surface);
   unsigned char *to = cairo_image_surface_get_data(turned);
   int from_stride = cairo_image_surface_get_stride(surface);
   int to_stride = cairo_image_surface_get_stride(turned);
   for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++)
         ((uint32_t *)(to + (size_t)(h - 1 - y) * to_stride))[w - 1 - x] =
             ((const uint32_t *)(from + (size_t)y * from_stride))[x];
   // Tells cairo that the pixels were written behind its back, so it drops anything it had cached
   // of them.
   cairo_surface_mark_dirty(turned);
   return turned;
}

void art_paint(cairo_t *cr, cairo_surface_t *surface, int x, int y) {
   cairo_save(cr);
   // With the caller's transform set aside, x and y are device pixels and the surface is copied
   // one to one.
   cairo_identity_matrix(cr);
   cairo_set_source_surface(cr, surface, x, y);
   // The filter belongs to the pattern just made the source, so it has to be set after it.
   cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
   cairo_paint(cr);
   cairo_restore(cr);
}
