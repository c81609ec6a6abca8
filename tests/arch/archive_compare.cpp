// archive_compare.cpp: the data.dat of another architecture against this
// build's, object by object: the palette entry by entry, every picture and
// every glyph of both fonts pixel by pixel. The only differences allowed are
// the pixels named below for that architecture, each with its reason.
// Usage: archive_compare ARCH THIS.dat OTHER.dat
// Prints every difference and every named pixel; exits 1 on any difference
// not named, 2 when an archive cannot be read.
#include "catalogue_art.h"
#include "settings.h"
#include "shell/catalogue.h"
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// A pixel that may differ on one architecture: the picture (its art file),
// the glyph for a font (else 0), the place, and why.
struct ARCH_PIXEL {
   const char *arch;
   const char *art;
   int glyph;
   int x, y;
   const char *reason;
};

// i386: cairo rasterises the headings with its own x87 arithmetic; the same
// three pixels differ with every tool of the game built for SSE.
#define I386_CAIRO "cairo's own x87 arithmetic on i386"
static const ARCH_PIXEL ARCH_PIXELS[] = {
    {"i386", "title.bmp", 0, 45, 32, I386_CAIRO},
    {"i386", "title.bmp", 0, 156, 37, I386_CAIRO},
    {"i386", "game_over.bmp", 0, 83, 20, I386_CAIRO},
};

struct COMPARISON {
   const char *arch;
   int unexpected;
   int expected;
};

static const ARCH_PIXEL *named_pixel(const COMPARISON *c, const char *art, int glyph, int x,
                                     int y) {
   for (const ARCH_PIXEL &p : ARCH_PIXELS) {
      if (strcmp(p.arch, c->arch) == 0 && strcmp(p.art, art) == 0 && p.glyph == glyph && p.x == x &&
          p.y == y)
         return &p;
   }
   return NULL;
}

// Counts and prints one differing pixel (or palette entry, x its index).
static void differs(COMPARISON *c, const char *art, int glyph, int x, int y, int ours, int theirs) {
   const ARCH_PIXEL *p = named_pixel(c, art, glyph, x, y);
   char where[64] = "";
   if (glyph)
      snprintf(where, sizeof where, " glyph %d", glyph);
   printf("%s %s%s (%d, %d): %d here, %d on %s", p ? "expected" : "DIFFERS", art, where, x, y, ours,
          theirs, c->arch);
   if (p) {
      printf(" (%s)\n", p->reason);
      c->expected++;
   } else {
      printf("\n");
      c->unexpected++;
   }
}

static void compare_bitmaps(COMPARISON *c, const char *art, int glyph, BITMAP *a, BITMAP *b) {
   if (bitmap_color_depth(a) != bitmap_color_depth(b) || a->w != b->w || a->h != b->h) {
      printf("DIFFERS %s glyph %d: %d x %d at %d bits here, %d x %d at %d bits on %s\n", art, glyph,
             a->w, a->h, bitmap_color_depth(a), b->w, b->h, bitmap_color_depth(b), c->arch);
      c->unexpected++;
      return;
   }
   for (int y = 0; y < a->h; y++) {
      for (int x = 0; x < a->w; x++) {
         int pa = getpixel(a, x, y);
         int pb = getpixel(b, x, y);
         if (pa != pb)
            differs(c, art, glyph, x, y, pa, pb);
      }
   }
}

// Each glyph of every range drawn alone, as the game draws text: a colour
// font in its own colours, a mono one in colour 1 on 0.
static void compare_fonts(COMPARISON *c, const char *art, FONT *a, FONT *b) {
   int ranges = get_font_ranges(a);
   if (ranges != get_font_ranges(b) || is_color_font(a) != is_color_font(b)) {
      printf("DIFFERS %s: %d ranges here, %d on %s\n", art, ranges, get_font_ranges(b), c->arch);
      c->unexpected++;
      return;
   }
   for (int r = 0; r < ranges; r++) {
      int begin = get_font_range_begin(a, r);
      int end = get_font_range_end(a, r);
      if (begin != get_font_range_begin(b, r) || end != get_font_range_end(b, r)) {
         printf("DIFFERS %s: range %d is %d..%d here, %d..%d on %s\n", art, r, begin, end,
                get_font_range_begin(b, r), get_font_range_end(b, r), c->arch);
         c->unexpected++;
         continue;
      }
      for (int ch = begin; ch <= end; ch++) {
         char text[8];
         usetc(text + usetc(text, ch), 0);
         BITMAP *glyphs[2];
         FONT *fonts[2] = {a, b};
         for (int n = 0; n < 2; n++) {
            glyphs[n] = create_bitmap_ex(8, text_length(fonts[n], text) + 1, text_height(fonts[n]));
            clear_bitmap(glyphs[n]);
            textout_ex(glyphs[n], fonts[n], text, 0, 0, is_color_font(fonts[n]) ? -1 : 1, -1);
         }
         compare_bitmaps(c, art, ch, glyphs[0], glyphs[1]);
         destroy_bitmap(glyphs[0]);
         destroy_bitmap(glyphs[1]);
      }
   }
}

static void compare_palettes(COMPARISON *c, const char *art, const RGB *a, const RGB *b) {
   for (int i = 0; i < PAL_SIZE; i++) {
      if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) {
         printf("DIFFERS %s entry %d: %d %d %d here, %d %d %d on %s\n", art, i, a[i].r, a[i].g,
                a[i].b, b[i].r, b[i].g, b[i].b, c->arch);
         c->unexpected++;
      }
   }
}

static DATAFILE *load(const char *path) {
   packfile_password(TOLVANE_PASSWORD);
   DATAFILE *datafile = load_datafile(path);
   packfile_password(NULL);
   if (!datafile)
      fprintf(stderr, "archive_compare: cannot read %s\n", path);
   return datafile;
}

int main(int argc, char **argv) {
   if (argc != 4) {
      fprintf(stderr, "usage: archive_compare ARCH THIS.dat OTHER.dat\n");
      return 2;
   }
   install_allegro(SYSTEM_NONE, &errno, atexit);
   // Pictures as they are stored, not converted to a screen's depth.
   set_color_conversion(COLORCONV_NONE);
   DATAFILE *ours = load(argv[2]);
   DATAFILE *theirs = load(argv[3]);
   if (!ours || !theirs)
      return 2;
   const DATAFILE *const both[2] = {ours, theirs};
   for (const DATAFILE *d : both) {
      int count = 0;
      while (d[count].type != DAT_END)
         count++;
      if (count < DAT_COUNT) {
         fprintf(stderr, "archive_compare: %d objects, not the catalogue's %d\n", count, DAT_COUNT);
         return 2;
      }
   }
   COMPARISON c = {argv[1], 0, 0};
   for (int n = 0; n < DAT_COUNT; n++) {
      const char *art = CATALOGUE_ART[n];
      if (ours[n].type != CATALOGUE[n].kind || theirs[n].type != ours[n].type) {
         printf("DIFFERS %s: not the catalogue's kind\n", art);
         c.unexpected++;
         continue;
      }
      if (ours[n].type == DAT_BITMAP)
         compare_bitmaps(&c, art, 0, (BITMAP *)ours[n].dat, (BITMAP *)theirs[n].dat);
      else if (ours[n].type == DAT_FONT)
         compare_fonts(&c, art, (FONT *)ours[n].dat, (FONT *)theirs[n].dat);
      else
         compare_palettes(&c, art, (const RGB *)ours[n].dat, (const RGB *)theirs[n].dat);
   }
   printf("archive_compare: %s: %d objects, %d differences not named, %d named\n", c.arch,
          DAT_COUNT, c.unexpected, c.expected);
   unload_datafile(ours);
   unload_datafile(theirs);
   return c.unexpected ? 1 : 0;
}
