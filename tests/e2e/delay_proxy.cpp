// delay_proxy.cpp: a slow link to an X server. Listens on a TCP display
// (127.0.0.1, port 6000 + N) and relays each connection to a unix socket,
// every byte held DELAY_MS milliseconds in each direction, as a remote
// display's wire holds it. Bandwidth is not limited.
// Usage: delay_proxy SOCKET DELAY_MS
//   Writes N and a line break to standard output once it accepts clients,
//   and runs until it is killed.
#include <arpa/inet.h>
#include <errno.h>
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

// NOLINTNEXTLINE(bugprone-reserved-identifier): clang's name for the copy of way[]
struct LINK {
   WAY way[2];
   bool done;
};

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

// Reads what has come; false when the other side is gone.
bool take(WAY *way, long long due) {
   char buffer[65536];
   ssize_t n = recv(way->from, buffer, sizeof buffer, MSG_DONTWAIT);
   if (n < 0)
      return errno == EAGAIN || errno == EINTR;
   if (n == 0) {
      way->ended = true;
      return true;
   }
   way->held.push_back(CHUNK{due, std::vector<char>(buffer, buffer + n), 0});
   return true;
}

} // namespace

int main(int argc, char **argv) {
   char *delay_end = nullptr;
   const long long delay = argc == 3 ? strtoll(argv[2], &delay_end, 10) : 0;
   if (argc != 3 || delay_end == argv[2] || *delay_end != '\0') {
      fprintf(stderr, "usage: delay_proxy SOCKET DELAY_MS\n");
      return 2;
   }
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
      fds.push_back({listener, POLLIN, 0});
      readers.push_back(nullptr);
      long long now = now_ms();
      long long next = -1;
      for (LINK &link : links) {
         for (WAY &way : link.way) {
            if (!way.ended) {
               fds.push_back({way.from, POLLIN, 0});
               readers.push_back(&way);
            }
            if (way.held.empty())
               continue;
            if (way.held.front().due <= now) {
               fds.push_back({way.to, POLLOUT, 0});
               readers.push_back(nullptr);
            } else if (next < 0 || way.held.front().due < next) {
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
               links.push_back(link);
            }
         }
      }
      for (size_t i = 1; i < fds.size(); i++)
         if (readers[i] && (fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
            // Bytes read now are due delay ms from now.
            if (!take(readers[i], now + delay))
               readers[i]->ended = true;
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
