// What the launcher says of a device that keeps some of the settings it was
// given as they were: a virtual console keeps its speed and ignores RTS/CTS,
// and tcsetattr still succeeds. A pseudo-terminal takes everything, so the
// read-back is judged here on the settings as a driver would leave them.

#include <gtest/gtest.h>
#include <termios.h>

#include <functional>
#include <ostream>
#include <string>

#include "launcher/line_settings.h"

namespace {

// The settings the launcher asks for at `speed` with `flow`.
termios asked_for(speed_t speed, Flow flow) {
  termios settings = {};
  cfmakeraw(&settings);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  if (flow == Flow::kRtsCts) settings.c_cflag |= CRTSCTS;
  if (flow == Flow::kXonXoff) settings.c_iflag |= IXON | IXOFF;
  cfsetispeed(&settings, speed);
  cfsetospeed(&settings, speed);
  return settings;
}

struct ReadBackCase {
  const char* name;
  Flow flow;
  // What the driver did to the settings asked for.
  std::function<void(termios*)> driver;
  std::string message;
};

void PrintTo(const ReadBackCase& c, std::ostream* out) { *out << c.name; }

class ReadBack : public testing::TestWithParam<ReadBackCase> {};

TEST_P(ReadBack, NamesWhatTheDeviceDidNotTake) {
  const ReadBackCase& c = GetParam();
  const termios asked = asked_for(B9600, c.flow);
  termios now = asked;
  c.driver(&now);
  EXPECT_EQ(untaken_setting(asked, now, 9600, c.flow), c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadBack,
    testing::Values(
        ReadBackCase{"AllTaken", Flow::kRtsCts, [](termios*) {}, ""},
        ReadBackCase{"AllTakenWithXonXoff", Flow::kXonXoff, [](termios*) {}, ""},
        // A virtual console: its own speed, whatever was asked.
        ReadBackCase{"SpeedKept", Flow::kRtsCts,
                     [](termios* settings) {
                       cfsetispeed(settings, B38400);
                       cfsetospeed(settings, B38400);
                     },
                     "the device ignored the speed 9600"},
        ReadBackCase{"InputSpeedKept", Flow::kNone,
                     [](termios* settings) { cfsetispeed(settings, B300); },
                     "the device ignored the speed 9600"},
        ReadBackCase{
            "NoHardwareHandshake", Flow::kRtsCts,
            [](termios* settings) { settings->c_cflag &= ~static_cast<tcflag_t>(CRTSCTS); },
            "the device does not do RTS/CTS: try --flow xonxoff"},
        ReadBackCase{"HardwareHandshakeKeptOn", Flow::kNone,
                     [](termios* settings) { settings->c_cflag |= CRTSCTS; },
                     "the device keeps RTS/CTS on"},
        ReadBackCase{"NoSoftwareFlow", Flow::kXonXoff,
                     [](termios* settings) { settings->c_iflag &= ~static_cast<tcflag_t>(IXOFF); },
                     "the device does not do XON/XOFF: try --flow rtscts"},
        ReadBackCase{"SevenBits", Flow::kRtsCts,
                     [](termios* settings) {
                       settings->c_cflag =
                           (settings->c_cflag & ~static_cast<tcflag_t>(CSIZE)) | CS7 | PARENB;
                     },
                     "the device does not do 8 data bits, no parity, 1 stop bit"},
        // The speed is named first: a console that keeps everything.
        ReadBackCase{"SpeedAndHandshakeKept", Flow::kRtsCts,
                     [](termios* settings) {
                       cfsetospeed(settings, B38400);
                       settings->c_cflag &= ~static_cast<tcflag_t>(CRTSCTS);
                     },
                     "the device ignored the speed 9600"}),
    [](const testing::TestParamInfo<ReadBackCase>& case_info) { return case_info.param.name; });

}  // namespace
