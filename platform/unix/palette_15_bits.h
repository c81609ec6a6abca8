// palette_15_bits.h: the right colours on a 15-bit TrueColor display.
#pragma once

// Once the mode and the palette are set, with the library's lock held: on a
// 15-bit TrueColor visual the table the X11 port converts the 8-bit picture
// with gets the visual's own pixels; elsewhere nothing changes.
void palette_fix_15_bits();
