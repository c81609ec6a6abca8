// build_assets.cpp: draws every picture, font grid and the palette of data.dat as 8-bit BMP files.
//
// Usage: build_assets ASSET_DIR FONT_DIR OUT_DIR
// Writes into OUT_DIR the files that dat packs, in catalogue order, as listed
// by the archive's build script.
#include "art.h"
#include "card_art.h"
#include "font_grid.h"
#include "screen_art.h"
#include <fstream>
#include <sstream>
#include <stdio.h>
#include <string>

static int save(const INDEXED_IMAGE &img, const ART *art, const std::string &path) {
   if (image_save_bmp(&img, &art->palette, path.c_str())) {
      fprintf(stderr, "build_assets: cannot write %s\n", path.c_str());
      return 1;
   }
   return 0;
}

// Renders the fonts named in fonts.txt, from typeface files in font_dir, to
// OUT_DIR/font_NAME.bmp.
static int save_fonts(const ART *art, const std::string &asset_dir, const std::string &font_dir,
                      const std::string &out) {
   std::string path = asset_dir + "/fonts.txt";
   std::ifstream in(path);
   if (!in) {
      fprintf(stderr, "build_assets: cannot read %s\n", path.c_str());
      return 1;
   }
   std::string line;
   int failures = 0;
   while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string name, file, hinter;
      double pixels;
      if (!(words >> name) || name[0] == '#')
         continue;
      if (!(words >> file >> pixels >> hinter) || (hinter != "native" && hinter != "auto")) {
         fprintf(stderr, "build_assets: %s: bad line: %s\n", path.c_str(), line.c_str());
         return 1;
      }
      FT_Face face;
      std::string typeface = font_dir + "/" + file;
      if (FT_New_Face(art->library, typeface.c_str(), 0, &face)) {
         fprintf(stderr, "build_assets: font %s: cannot open %s\n", name.c_str(), typeface.c_str());
         return 1;
      }
      INDEXED_IMAGE grid;
      std::string problem = font_grid_render(face, pixels, hinter == "auto", &grid);
      FT_Done_Face(face);
      if (!problem.empty()) {
         fprintf(stderr, "build_assets: font %s: %s\n", name.c_str(), problem.c_str());
         return 1;
      }
      failures += save(grid, art, out + "/font_" + name + ".bmp");
   }
   return failures;
}

int main(int argc, char **argv) {
   if (argc != 4) {
      fprintf(stderr, "usage: build_assets ASSET_DIR FONT_DIR OUT_DIR\n");
      return 2;
   }
   std::string assets = argv[1], out = argv[3];
   ART art;
   std::string problem = art_open(&art, (assets + "/palette.txt").c_str(), argv[2]);
   if (!problem.empty()) {
      fprintf(stderr, "build_assets: %s\n", problem.c_str());
      return 1;
   }
   int failures = 0;
   for (int suit = 0; suit < 4; suit++)
      for (int rank = 1; rank <= 13; rank++) {
         char name[32];
         snprintf(name, sizeof name, "/card_%02d.bmp", suit * 13 + rank - 1);
         failures += save(card_face(&art, suit, rank), &art, out + name);
      }
   failures += save(card_back(&art), &art, out + "/card_back.bmp");
   failures += save(pointer_arrow(&art), &art, out + "/pointer.bmp");
   failures += save(stock_base(&art), &art, out + "/stock_base.bmp");
   failures += save_fonts(&art, assets, argv[2], out);
   failures += save(corner_ornament(&art), &art, out + "/corner.bmp");
   failures += save(game_over_picture(&art), &art, out + "/game_over.bmp");
   failures += save(title_picture(&art), &art, out + "/title.bmp");
   // dat takes a palette from any picture's colour table; a 16 x 16 swatch
   // of the entries in order is also handy to look at.
   INDEXED_IMAGE swatch = image_create(16, 16, 0);
   for (int i = 0; i < 256; i++)
      image_at(&swatch, i % 16, i / 16) = (uint8_t)i;
   failures += save(swatch, &art, out + "/palette.bmp");
   art_close(&art);
   return failures ? 1 : 0;
}
