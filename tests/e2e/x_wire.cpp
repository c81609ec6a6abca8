// x_wire.cpp: the X protocol's framing, followed as one connection's bytes pass.
#include "x_wire.h"

namespace {

unsigned card16(const std::vector<unsigned char> &b, size_t at, bool big) {
   return big ? (unsigned)b[at] << 8 | b[at + 1] : (unsigned)b[at + 1] << 8 | b[at];
}

unsigned long card32(const std::vector<unsigned char> &b, size_t at, bool big) {
   unsigned long high = card16(b, big ? at : at + 2, big);
   unsigned long low = card16(b, big ? at + 2 : at, big);
   return high << 16 | low;
}

// How long the current unit's header is.
size_t head_size(const X_WIRE &wire) {
   if (!wire.setup_done)
      return wire.from_server ? 8 : 12;
   if (wire.from_server)
      return 32;
   // A request of length 0 is a big request: its length follows in 4 bytes.
   return wire.head.size() >= 4 && wire.head[2] == 0 && wire.head[3] == 0 ? 8 : 4;
}

// The bytes of the current unit after its header, which is complete.
size_t body_size(X_WIRE *wire, bool big) {
   const std::vector<unsigned char> &h = wire->head;
   if (!wire->setup_done) {
      wire->setup_done = true;
      if (wire->from_server)
         return 4 * (size_t)card16(h, 6, big);
      size_t name = card16(h, 6, big), data = card16(h, 8, big);
      return (name + 3) / 4 * 4 + (data + 3) / 4 * 4;
   }
   if (wire->from_server) {
      // Replies and generic events carry more than their 32 bytes.
      bool longer = h[0] == 1 || (h[0] & 0x7f) == 35;
      return longer ? 4 * (size_t)card32(h, 4, big) : 0;
   }
   size_t length = h.size() == 8 ? card32(h, 4, big) : card16(h, 2, big);
   return 4 * length - h.size();
}

} // namespace

void x_wire_read(X_WIRE *wire, bool *big_endian, const unsigned char *bytes, size_t n,
                 const X_WIRE_UNIT &unit) {
   size_t at = 0;
   while (at < n) {
      if (wire->body_left > 0) {
         size_t step = n - at < wire->body_left ? n - at : wire->body_left;
         wire->body_left -= step;
         at += step;
         continue;
      }
      wire->head.push_back(bytes[at++]);
      if (!wire->setup_done && !wire->from_server && wire->head.size() == 1)
         *big_endian = wire->head[0] == 'B';
      if (wire->head.size() < head_size(*wire))
         continue;
      bool setup = !wire->setup_done;
      wire->body_left = body_size(wire, *big_endian);
      if (!setup && wire->from_server)
         unit(wire->head[0], card16(wire->head, 2, *big_endian));
      else if (!setup)
         unit(wire->head[0], ++wire->requests & 0xffff);
      wire->head.clear();
   }
}
