// delay_proxy.cpp: a slow link to an X server. Listens on a TCP display
// (127.0.0.1, port 6000 + N) and relays each connection to a unix socket,
// every byte held DELAY_MS milliseconds in each direction, as a remote
// display's wire holds it. Bandwidth is not limited.
// Usage: delay_proxy SOCKET DELAY_MS [hold-pointer-query]
//   Writes N and a line break to standard output once it accepts clients,
//   and runs until it is killed. With hold-pointer-query, the answer to the
//   first QueryPointer of a connection, and all that follows it, is held
//   until a MotionNotify follows it, and then sent on in one piece: a move
//   made meanwhile comes right after the answer. "held" and a line break go
//   to standard output as the hold begins.
#include <arpa/inet.h>
#include <errno.h>
#include <limits.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <signal.h>
#include <stddef.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>
#include "x_wire.h"
#include <deque>
#include <vector>

namespace {

// Displays tried for the listening port, 6000 + N.
const int FIRST_DISPLAY = 200, LAST_DISPLAY = 999;

long long now_ms() {
   struct timespec t;
   clock_gettime(CLOCK_MONOTONIC, &t);
   return (long long)t.tv_sec * 1000 + t.tv_nsec / 1000000;
}

// Bytes read from one side, due on the other at a time.
struct CHUNK {
   long long due;
   std::vector<char> bytes;
   size_t sent;
};

// One way of a connection: read from `from`, written to `to` when due.
struct WAY {
   int from, to;
   std::deque<CHUNK> held;
   bool ended; // from has closed; once held is empty, to is shut for writing
};

// The X protocol's numbers the hold looks for.
const int QUERY_POINTER = 38, REPLY = 1, MOTION_NOTIFY = 6;
// Held bytes are due then, until the hold ends.
const long long HELD = LLONG_MAX;

// NOLINTNEXTLINE(bugprone-reserved-identifier): clang's name for the copy of way[]
struct LINK {
   WAY way[2];
   bool done;
   X_WIRE wire[2];
   bool big_endian;
   int query; // sequence number of the first QueryPointer, -1 before it
   int hold;  // 0 before the hold, 1 while the answer is held, 2 after
};

bool hold_pointer_query;

// Follows the bytes just read on one way for the hold; when it ends, what
// it held goes as one piece, due at once.
void follow(LINK *link, int side, long long due) {
   WAY &way = link->way[side];
   CHUNK &chunk = way.held.back();
   bool released = false;
   x_wire_read(&link->wire[side], &link->big_endian, (const unsigned char *)chunk.bytes.data(),
               chunk.bytes.size(), [&](int code, unsigned sequence) {
                  if (side == 0 && code == QUERY_POINTER && link->query < 0)
                     link->query = (int)sequence;
                  else if (side == 1 && link->hold == 0 && code == REPLY &&
                           (int)sequence == link->query) {
                     link->hold = 1;
                     printf("held\n");
                     fflush(stdout);
                  } else if (side == 1 && link->hold == 1 && (code & 0x7f) == MOTION_NOTIFY) {
                     link->hold = 2;
                     released = true;
                  }
               });
   if (side == 1 && link->hold == 1)
      chunk.due = HELD;
   if (!released)
      return;
   // The held pieces and this one, in order, as one.
   size_t first = way.held.size() - 1;
   while (first > 0 && way.held[first - 1].due == HELD)
      first--;
   CHUNK whole{due, {}, 0};
   for (size_t i = first; i < way.held.size(); i++)
      whole.bytes.insert(whole.bytes.end(), way.held[i].bytes.begin(), way.held[i].bytes.end());
   way.held.erase(way.held.begin() + (long)first, way.held.end());
   way.held.push_back(std::move(whole));
}

int listen_on_display(int *display) {
   for (int n = FIRST_DISPLAY; n <= LAST_DISPLAY; n++) {
      int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0)
         return -1;
      struct sockaddr_in address;
      memset(&address, 0, sizeof address);
      address.sin_family = AF_INET;
      address.sin_port = htons((uint16_t)(6000 + n));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      if (bind(fd, (struct sockaddr *)&address, sizeof address) == 0 && listen(fd, 16) == 0) {
         *display = n;
         return fd;
      }
      close(fd);
   }
   return -1;
}

// The socket at path, or else the abstract one of that name, where an X
// server on Linux listens too.
int connect_upstream(const char *path) {
   for (int abstract = 0; abstract < 2; abstract++) {
      int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      if (fd < 0)
         return -1;
      struct sockaddr_un address;
      memset(&address, 0, sizeof address);
      address.sun_family = AF_UNIX;
      snprintf(address.sun_path + abstract, sizeof address.sun_path - (size_t)abstract, "%s", path);
      socklen_t length = (socklen_t)(offsetof(struct sockaddr_un, sun_path) + (size_t)abstract +
                                     strlen(path) + (size_t)(1 - abstract));
      if (connect(fd, (struct sockaddr *)&address, length) == 0)
         return fd;
      close(fd);
   }
   return -1;
}

// Writes what is due; false when the other side is gone.
bool send_due(WAY *way, long long now) {
   while (!way->held.empty() && way->held.front().due <= now) {
      CHUNK &chunk = way->held.front();
      ssize_t n = send(way->to, chunk.bytes.data() + chunk.sent, chunk.bytes.size() - chunk.sent,
                       MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n < 0 && (errno == EAGAIN || errno == EINTR))
         return true;
      if (n <= 0)
         return false;
      chunk.sent += (size_t)n;
      if (chunk.sent < chunk.bytes.size())
         return true;
      way->held.pop_front();
   }
   if (way->ended && way->held.empty())
      shutdown(way->to, SHUT_WR);
   return true;
}

// Reads what has come, setting *got when bytes came; false when the other
// side is gone.
bool take(WAY *way, long long due, bool *got) {
   *got = false;
   char buffer[65536];
   ssize_t n = recv(way->from, buffer, sizeof buffer, MSG_DONTWAIT);
   if (n < 0)
      return errno == EAGAIN || errno == EINTR;
   if (n == 0) {
      way->ended = true;
      return true;
   }
   way->held.push_back(CHUNK{due, std::vector<char>(buffer, buffer + n), 0});
   *got = true;
   return true;
}

} // namespace

int main(int argc, char **argv) {
   const bool hold_asked = argc == 4 && strcmp(argv[3], "hold-pointer-query") == 0;
   char *delay_end = nullptr;
   const long long delay = argc >= 3 ? strtoll(argv[2], &delay_end, 10) : 0;
   if ((argc != 3 && !hold_asked) || delay_end == argv[2] || *delay_end != '\0') {
      fprintf(stderr, "usage: delay_proxy SOCKET DELAY_MS [hold-pointer-query]\n");
      return 2;
   }
   hold_pointer_query = hold_asked;
   const char *upstream = argv[1];
   signal(SIGPIPE, SIG_IGN);
   int display = -1;
   int listener = listen_on_display(&display);
   if (listener < 0) {
      perror("delay_proxy: no free display port");
      return 1;
   }
   printf("%d\n", display);
   fflush(stdout);

   std::deque<LINK> links;
   for (;;) {
      // The listener, each way's source while it is open, and the
      // destination of a way whose bytes are due but did not all go.
      std::vector<struct pollfd> fds;
      std::vector<WAY *> readers;
      std::vector<LINK *> reader_links;
      fds.push_back({listener, POLLIN, 0});
      readers.push_back(nullptr);
      reader_links.push_back(nullptr);
      long long now = now_ms();
      long long next = -1;
      for (LINK &link : links) {
         for (WAY &way : link.way) {
            if (!way.ended) {
               fds.push_back({way.from, POLLIN, 0});
               readers.push_back(&way);
               reader_links.push_back(&link);
            }
            if (way.held.empty())
               continue;
            if (way.held.front().due <= now) {
               fds.push_back({way.to, POLLOUT, 0});
               readers.push_back(nullptr);
               reader_links.push_back(nullptr);
            } else if (way.held.front().due != HELD && (next < 0 || way.held.front().due < next)) {
               next = way.held.front().due;
            }
         }
      }
      int timeout = next < 0 ? -1 : (int)(next - now);
      if (poll(fds.data(), fds.size(), timeout) < 0 && errno != EINTR)
         return 1;
      now = now_ms();
      if (fds[0].revents & POLLIN) {
         int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
         if (client >= 0) {
            int one = 1;
            setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            int server = connect_upstream(upstream);
            if (server < 0) {
               close(client);
            } else {
               LINK link;
               link.way[0] = WAY{client, server, {}, false};
               link.way[1] = WAY{server, client, {}, false};
               link.done = false;
               link.wire[1].from_server = true;
               link.big_endian = false;
               link.query = -1;
               link.hold = 0;
               links.push_back(link);
            }
         }
      }
      for (size_t i = 1; i < fds.size(); i++) {
         if (!readers[i] || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
         // Bytes read now are due delay ms from now.
         bool got;
         if (!take(readers[i], now + delay, &got))
            readers[i]->ended = true;
         else if (hold_pointer_query && got)
            follow(reader_links[i], readers[i] == &reader_links[i]->way[0] ? 0 : 1, now + delay);
      }
      for (LINK &link : links) {
         bool ok = send_due(&link.way[0], now) && send_due(&link.way[1], now);
         bool drained = link.way[0].ended && link.way[1].ended && link.way[0].held.empty() &&
                        link.way[1].held.empty();
         if (!ok || drained) {
            close(link.way[0].from);
            close(link.way[1].from);
            link.done = true;
         }
      }
      for (size_t i = 0; i < links.size();)
         if (links[i].done)
            links.erase(links.begin() + (long)i);
         else
            i++;
   }
}
