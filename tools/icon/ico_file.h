// ico_file.h: a Windows icon file (.ico) of images at several sizes.
#pragma once
#include <stdint.h>
#include <string>
#include <vector>

// One image: size x size pixels as 0xAARRGGBB, colour not multiplied by
// alpha, row by row from the top; or, for 256 px and up, the PNG file's bytes
// (Windows reads those sizes as PNG).
struct ICO_IMAGE {
   int size;
   std::vector<uint32_t> argb;
   std::string png;
};

// Writes the images into one .ico file, in the order given: the small ones as
// 32-bit bitmaps with the one-bit mask older Windows draws with, the large
// ones as PNG. Returns "" or what went wrong.
std::string write_ico(const std::string &path, const std::vector<ICO_IMAGE> &images);
