// ico_file.cpp: packs icon images into a .ico file, little-endian as Windows reads it.
#include "ico_file.h"
#include <stdio.h>

static void put16(std::string *out, unsigned v) {
   out->push_back((char)(v & 255));
   out->push_back((char)(v >> 8 & 255));
}

static void put32(std::string *out, uint32_t v) {
   put16(out, v & 0xFFFF);
   put16(out, v >> 16);
}

// A 32-bit bitmap as an icon holds it: the header with twice the height (the
// colour rows, then the mask's), the colour rows bottom up as B, G, R, A, then
// the mask, one bit a pixel and each row padded to 32 bits, set where the
// pixel is less than half covered.
static std::string bitmap_entry(const ICO_IMAGE &image) {
   int size = image.size;
   int mask_stride = (size + 31) / 32 * 4;
   std::string out;
   put32(&out, 40);
   put32(&out, (uint32_t)size);
   put32(&out, (uint32_t)size * 2);
   put16(&out, 1);  // planes
   put16(&out, 32); // bits a pixel
   put32(&out, 0);  // no compression
   put32(&out, (uint32_t)(size * size * 4 + mask_stride * size));
   for (int i = 0; i < 4; i++)
      put32(&out, 0); // resolution, palette
   for (int y = size - 1; y >= 0; y--)
      for (int x = 0; x < size; x++)
         put32(&out, image.argb[(size_t)y * size + x]); // 0xAARRGGBB is B, G, R, A in memory
   for (int y = size - 1; y >= 0; y--) {
      std::string row((size_t)mask_stride, '\0');
      for (int x = 0; x < size; x++)
         if (image.argb[(size_t)y * size + x] >> 24 < 128)
            row[(size_t)x / 8] = (char)(row[(size_t)x / 8] | 0x80 >> x % 8);
      out += row;
   }
   return out;
}

std::string write_ico(const std::string &path, const std::vector<ICO_IMAGE> &images) {
   std::string head, body;
   put16(&head, 0);
   put16(&head, 1); // an icon, not a cursor
   put16(&head, (unsigned)images.size());
   size_t offset = 6 + 16 * images.size();
   for (const ICO_IMAGE &image : images) {
      if (image.size < 1 || image.size > 256)
         return "no icon image can be " + std::to_string(image.size) + " px";
      bool png = image.size >= 256;
      if (png ? image.png.empty() : image.argb.size() != (size_t)image.size * image.size)
         return "the " + std::to_string(image.size) + " px icon image has no pixels";
      std::string entry = png ? image.png : bitmap_entry(image);
      head.push_back((char)(image.size & 255)); // 256 is written 0
      head.push_back((char)(image.size & 255));
      head.push_back(0); // no palette
      head.push_back(0);
      put16(&head, 1);  // planes
      put16(&head, 32); // bits a pixel
      put32(&head, (uint32_t)entry.size());
      put32(&head, (uint32_t)(offset + body.size()));
      body += entry;
   }
   FILE *f = fopen(path.c_str(), "wb");
   if (!f)
      return "cannot write " + path;
   bool written = fwrite(head.data(), 1, head.size(), f) == head.size() &&
                  fwrite(body.data(), 1, body.size(), f) == body.size();
   return fclose(f) == 0 && written ? "" : "cannot write " + path;
}
