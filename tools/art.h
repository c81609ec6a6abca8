// art.h: what every picture of the builder draws with: the palette, the two typefaces, cairo
// helpers.
#pragma once
#include "indexed_image.h"
#include "palette_table.h"
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <string>

struct ART {
   PALETTE_TABLE palette;
   FT_Library library;
   FT_Face regular, bold; // DejaVu Sans and DejaVu Sans Bold
   cairo_font_face_t *cairo_regular, *cairo_bold;
};

// Loads the palette and the typefaces from font_dir; returns "" or the problem.
std::string art_open(ART *art, const char *palette_path, const char *font_dir);
void art_close(ART *art);

// A transparent drawing surface of w x h (caller destroys it).
cairo_surface_t *art_surface(int w, int h);

// The source colour of cr: a named palette colour, with an optional opacity.
void art_colour(cairo_t *cr, const ART *art, const char *name, double alpha = 1.0);

enum { ALIGN_LEFT, ALIGN_CENTRE, ALIGN_RIGHT };

// Sets text in cairo (anti-aliased outlines) with the baseline at y.
void art_text(cairo_t *cr, cairo_font_face_t *face, double size, const char *text, double x,
              double y, int align);

// Paths shared by several pictures.
void art_rounded_rect(cairo_t *cr, double x, double y, double w, double h, double r);

// The source colour of cr: a mix of two named colours, part / whole of the way from a to b.
void art_mix(cairo_t *cr, const ART *art, const char *a, const char *b, int part, int whole);

// A new picture: surface turned through 180 degrees (caller destroys it).
cairo_surface_t *art_turned(cairo_surface_t *surface);
// Lays surface over cr's target with its top-left corner on the whole pixel (x, y).
void art_paint(cairo_t *cr, cairo_surface_t *surface, int x, int y);
