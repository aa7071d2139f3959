#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "platform/write_stream.h"

namespace {

// funopen's calls carry one cookie: the writer and its own cookie.
struct Writer {
  void* cookie;
  StreamWriter write;
};

}  // namespace

FILE* open_stream_over(void* cookie, StreamWriter writer) {
#if defined(__linux__)
  (void)sizeof(Writer);
  return fopencookie(cookie, "w", cookie_io_functions_t{nullptr, writer, nullptr, nullptr});
#else
  Writer* both = new Writer{cookie, writer};
  FILE* stream = funopen(
      both, nullptr,
      [](void* pair, const char* data, int size) -> int {
        const Writer* w = static_cast<Writer*>(pair);
        return static_cast<int>(w->write(w->cookie, data, static_cast<size_t>(size)));
      },
      nullptr,
      [](void* pair) -> int {
        delete static_cast<Writer*>(pair);
        return 0;
      });
  if (stream == nullptr) delete both;
  return stream;
#endif
}

int reopen_descriptor(int fd, int flags) {
#if defined(__linux__)
  return open(("/proc/self/fd/" + std::to_string(fd)).c_str(), flags);
#else
  // /dev/fd/N there gives a copy of the same description, which would
  // share the flags; a terminal is opened anew by its name.
  const char* name = isatty(fd) ? ttyname(fd) : nullptr;
  return name != nullptr ? open(name, flags) : -1;
#endif
}

ssize_t send_without_blocking(int fd, const char* data, size_t size) {
#if defined(MSG_NOSIGNAL)
  return send(fd, data, size, MSG_DONTWAIT | MSG_NOSIGNAL);
#else
  // macOS: SIGPIPE is the socket's option; every program here ignores it.
  return send(fd, data, size, MSG_DONTWAIT);
#endif
}
