#include "launcher/line_settings.h"

#include <errno.h>
#include <string.h>
#include <sys/ioctl.h>
#include <time.h>

#include "platform/serial_port.h"

namespace {

struct Speed {
  long baud;
  speed_t code;
};

// What the Z88's Panel offers for its transmit and receive rates.
constexpr Speed kSpeeds[] = {{75, B75},     {300, B300},   {600, B600},     {1200, B1200},
                             {2400, B2400}, {9600, B9600}, {19200, B19200}, {38400, B38400}};

speed_t speed_code(long baud) {
  for (const Speed& s : kSpeeds) {
    if (s.baud == baud) return s.code;
  }
  return B0;
}

// Returns whether output is still queued when the wait ends. A device that
// cannot tell (or a pseudo-terminal, whose output is at once the other
// side's input) has none.
bool wait_for_output_to_drain(int fd, bool (*stop_waiting)()) {
  constexpr std::chrono::milliseconds kStep{10};
  for (std::chrono::milliseconds waited{0};; waited += kStep) {
    int queued = 0;
    if (ioctl(fd, TIOCOUTQ, &queued) != 0 || queued == 0) return false;
    if (waited >= kDrainLimit || stop_waiting()) return true;
    const timespec pause = {0, static_cast<long>(std::chrono::nanoseconds(kStep).count())};
    nanosleep(&pause, nullptr);
  }
}

}  // namespace

std::string supported_speeds() {
  std::string list;
  for (const Speed& s : kSpeeds) {
    if (!list.empty()) list += ' ';
    list += std::to_string(s.baud);
  }
  return list;
}

bool speed_supported(long baud) { return speed_code(baud) != B0; }

std::string unsupported_speed(long baud) {
  return "unsupported speed " + std::to_string(baud) + " (supported: " + supported_speeds() + ")";
}

std::string untaken_setting(const termios& asked, const termios& now, long baud, Flow flow) {
  if (cfgetospeed(&now) != cfgetospeed(&asked) || cfgetispeed(&now) != cfgetispeed(&asked)) {
    return "the device ignored the speed " + std::to_string(baud);
  }
  if ((now.c_cflag & (CSIZE | PARENB | CSTOPB)) != (asked.c_cflag & (CSIZE | PARENB | CSTOPB))) {
    return "the device does not do 8 data bits, no parity, 1 stop bit";
  }
  const tcflag_t hardware = hardware_flow_control_flag();
  if ((now.c_cflag & hardware) != (asked.c_cflag & hardware)) {
    return flow == Flow::kRtsCts ? "the device does not do RTS/CTS: try --flow xonxoff"
                                 : "the device keeps RTS/CTS on";
  }
  const tcflag_t software = IXON | IXOFF;
  if ((now.c_iflag & software) != (asked.c_iflag & software)) {
    return flow == Flow::kXonXoff ? "the device does not do XON/XOFF: try --flow rtscts"
                                  : "the device keeps XON/XOFF on";
  }
  return "";
}

std::string configure_line(int fd, long baud, Flow flow, SavedLine* saved) {
  if (tcgetattr(fd, &saved->settings) != 0) return strerror(errno);
  saved->has_modem_bits = ioctl(fd, TIOCMGET, &saved->modem_bits) == 0;

  termios raw = saved->settings;
  make_raw(&raw);
  raw.c_cflag &= ~(CSIZE | PARENB | CSTOPB | hardware_flow_control_flag());
  raw.c_cflag |= CS8 | CLOCAL | CREAD;
  raw.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if (flow == Flow::kRtsCts) raw.c_cflag |= hardware_flow_control_flag();
  if (flow == Flow::kXonXoff) raw.c_iflag |= IXON | IXOFF;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  const speed_t code = speed_code(baud);
  cfsetispeed(&raw, code);
  cfsetospeed(&raw, code);
  if (tcsetattr(fd, TCSANOW, &raw) != 0) {
    return errno == EINVAL ? "the device refused the speed " + std::to_string(baud)
                           : strerror(errno);
  }
  // tcsetattr succeeds if any one change took, and a driver keeps what it
  // cannot do as it was (a virtual console keeps its speed and ignores
  // RTS/CTS): what it took is read back.
  termios now;
  if (tcgetattr(fd, &now) != 0) return strerror(errno);
  const std::string untaken = untaken_setting(raw, now, baud, flow);
  if (!untaken.empty()) {
    tcsetattr(fd, TCSANOW, &saved->settings);
    return untaken;
  }
  tcflush(fd, TCIFLUSH);
  // The Z88 sends only while its CTS (our RTS) is high and receives only
  // while its DCD (our DTR) is high. A device without modem lines, such as
  // a pseudo-terminal, has nothing to raise.
  int bits = TIOCM_DTR | TIOCM_RTS;
  if (saved->has_modem_bits) ioctl(fd, TIOCMBIS, &bits);
  return "";
}

void restore_line(int fd, const SavedLine& saved, bool (*stop_waiting)()) {
  // Only what is still queued is thrown away: on a pseudo-terminal a flush
  // would also take what the other side has not read yet.
  if (wait_for_output_to_drain(fd, stop_waiting)) tcflush(fd, TCOFLUSH);
  tcsetattr(fd, TCSANOW, &saved.settings);
  if (saved.has_modem_bits) {
    int raised = saved.modem_bits & (TIOCM_DTR | TIOCM_RTS);
    int lowered = ~saved.modem_bits & (TIOCM_DTR | TIOCM_RTS);
    if (raised) ioctl(fd, TIOCMBIS, &raised);
    if (lowered) ioctl(fd, TIOCMBIC, &lowered);
  }
}
