#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "launcher/device.h"

const char kDeviceMark[] = "{device}";
const char kNoSuchDevice[] = "no such device";
const char kNotATerminal[] = "not a terminal";
const char kNoSerialPort[] = "no serial port behind {device} (input/output error)";

namespace {

// A name that exists but is no device: the kind of node it is, for the few
// that open() itself refuses rather than isatty().
std::string not_a_device(const std::string& path) {
  struct stat node;
  if (stat(path.c_str(), &node) == 0 && S_ISSOCK(node.st_mode)) {
    return std::string(kNotATerminal) + " (a socket)";
  }
  return "";
}

std::string open_failure(const std::string& path, int error) {
  switch (error) {
    case ENOENT:
    case ENXIO:
    case ENODEV:
    case EOPNOTSUPP: {
      // A Unix socket refuses to be opened with ENXIO, as a device node with
      // no driver behind it does.
      const std::string kind = not_a_device(path);
      return kind.empty() ? kNoSuchDevice : kind;
    }
    case EACCES:
    case EPERM:
      return permission_problem(path);
    case EBUSY:
      return kDeviceBusy;
    case EIO:
      return kNoSerialPort;
    case EISDIR:
      return kNotATerminal;
    default:
      return strerror(error);
  }
}

// Whether `fd` is the master side of a pseudo-terminal: opening the
// multiplexer (/dev/ptmx, /dev/pts/ptmx) makes a new pair each time, whose
// other side no program has been told of.
bool is_new_pseudo_terminal(int fd) {
#ifdef TIOCGPTN
  unsigned int number = 0;
  return ioctl(fd, TIOCGPTN, &number) == 0;
#else
  (void)fd;
  return false;
#endif
}

}  // namespace

std::string with_device_named(const std::string& reason, const std::string& device) {
  std::string text = reason;
  const std::string mark = kDeviceMark;
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
    text.replace(at, mark.size(), device);
    at += device.size();
  }
  return text;
}

int open_device(const std::string& path, std::string* reason) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    *reason = open_failure(path, errno);
    return -1;
  }
  if (!isatty(fd)) {
    // A serial port node whose UART is absent (/dev/ttyS1 on a machine with
    // one port) opens, but refuses every terminal call with EIO; a driver
    // with no port to start refuses the open itself with EIO.
    *reason = errno == EIO ? kNoSerialPort : kNotATerminal;
    close(fd);
    return -1;
  }
  if (is_new_pseudo_terminal(fd)) {
    *reason = "a new pseudo-terminal: give the other end's name";
    close(fd);
    return -1;
  }
  // Non-blocking was only for the open, which would otherwise wait for
  // carrier; the program expects reads that wait for a byte.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}
