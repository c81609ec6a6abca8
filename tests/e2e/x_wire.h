// x_wire.h: the X protocol's framing, followed as one connection's bytes pass
// a relay: which request each is, and which reply or event comes back.
#pragma once
#include <stddef.h>
#include <functional>
#include <vector>

// One way of a connection, read in the pieces it arrives in.
struct X_WIRE {
   bool from_server = false;
   bool setup_done = false;         // the connection's setup has passed
   std::vector<unsigned char> head; // the current unit's header, as far as it came
   size_t body_left = 0;            // bytes of the current unit still to pass
   unsigned requests = 0;           // from the client: requests sent so far
};

// Called for each request (its major opcode and 16-bit sequence number) or,
// from the server, each reply, error or event (its first byte and, but for
// KeymapNotify, the sequence number of the last request the server read).
typedef std::function<void(int code, unsigned sequence)> X_WIRE_UNIT;

// The byte order of the connection comes from the client's first byte, which
// passes before anything from the server: big_endian is set then.
void x_wire_read(X_WIRE *wire, bool *big_endian, const unsigned char *bytes, size_t n,
                 const X_WIRE_UNIT &unit);
