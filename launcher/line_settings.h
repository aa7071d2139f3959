#ifndef Z88IE_LAUNCHER_LINE_SETTINGS_H_
#define Z88IE_LAUNCHER_LINE_SETTINGS_H_

#include <termios.h>

#include <chrono>
#include <string>

#include "launcher/options.h"

/// The speeds the Z88's Panel offers, as a blank-separated list.
std::string supported_speeds();

/// Whether `baud` is one of the speeds the Z88 offers.
bool speed_supported(long baud);

/// The reason given when `baud` cannot be used, with the supported speeds.
std::string unsupported_speed(long baud);

/// The device's settings from before the launcher changed them.
struct SavedLine {
  termios settings;
  /// The modem control bits, when the device has any.
  int modem_bits = 0;
  bool has_modem_bits = false;
};

/// What a device did not take of the settings `asked` for `baud` and
/// `flow`, as read back in `now`, and what to do about it; empty when it
/// took them all.
std::string untaken_setting(const termios& asked, const termios& now, long baud, Flow flow);

/// Saves the device's settings into `saved`, then sets it raw, 8N1, CLOCAL
/// and CREAD, VMIN 1 and VTIME 0, at `baud` with `flow`, flushes stale input
/// and raises DTR and RTS. Returns an empty string, or why it failed.
std::string configure_line(int fd, long baud, Flow flow, SavedLine* saved);

/// How long output still on its way to the Z88 when the program has ended
/// may take to go out: it goes at line speed, or not at all while the Z88
/// holds CTS low or has sent XOFF.
constexpr std::chrono::milliseconds kDrainLimit{2000};

/// Waits for output still queued to go out, until kDrainLimit or until
/// `stop_waiting` says so, and discards what is then still queued, so that
/// it never goes out at the old speed and closing the device does not wait
/// for it; then puts back the settings and modem control bits saved by
/// configure_line.
void restore_line(int fd, const SavedLine& saved, bool (*stop_waiting)());

#endif  // Z88IE_LAUNCHER_LINE_SETTINGS_H_
