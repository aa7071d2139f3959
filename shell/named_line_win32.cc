#include <errno.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "link/serial_link.h"
#include "platform/com_port.h"
#include "process/line_flow.h"
#include "process/option_reader.h"
#include "process/program.h"
#include "shell/named_line.h"
#include "shell/port_check.h"

const char kLineStarter[] = "z88ie";

namespace {

const char kUsage[] =
    "usage: z88ie COMn [-b|--baud N] [-f|--flow MODE] [--char-delay MS] [--line-delay MS]\n"
    "             [COMMAND [ARGS...]]\n"
    "       z88ie COMn --check [-b|--baud N] [-f|--flow MODE]\n"
    "       z88ie -l|--list\n";

// The speeds the Z88's Panel offers.
constexpr long kSpeeds[] = {75, 300, 600, 1200, 2400, 9600, 19200, 38400};

enum OptionId : int { kList, kCheck, kBaud, kFlow, kCharDelay, kLineDelay };
constexpr OptionDefinition kOptions[] = {
    {"list", 'l', false, kList},         {"check", 0, false, kCheck},
    {"baud", 'b', true, kBaud},          {"flow", 'f', true, kFlow},
    {"char-delay", 0, true, kCharDelay}, {"line-delay", 0, true, kLineDelay},
};

// The longest pause a delay option takes, in milliseconds.
constexpr long kLongestDelayMs = 10000;

std::string port_name;
long baud = 9600;
Flow flow = Flow::kRtsCts;
// Whether the port is to be checked (--check) rather than used.
bool check = false;
long char_delay_ms = 0;
long line_delay_ms = 0;

// The arguments left for the program's own reading, and their array.
std::vector<std::string> kept_words;
std::vector<char*> kept_argv;

int usage_error(const std::string& problem) {
  fprintf(stderr, "z88ie: %s\n%sTry 'z88ie --help' for more.\n", problem.c_str(), kUsage);
  return kUsageError;
}

std::string speeds_text() {
  std::string text;
  for (long speed : kSpeeds) text += (text.empty() ? "" : ", ") + std::to_string(speed);
  return text;
}

bool speed_supported(long speed) {
  for (long s : kSpeeds) {
    if (s == speed) return true;
  }
  return false;
}

bool read_flow(const std::string& text) {
  if (text == "rtscts" || text == "hard") {
    flow = Flow::kRtsCts;
  } else if (text == "xonxoff" || text == "soft") {
    flow = Flow::kXonXoff;
  } else if (text == "none") {
    flow = Flow::kNone;
  } else {
    return false;
  }
  return true;
}

int list_ports() {
  const std::vector<ComPortEntry> ports = com_ports();
  if (ports.empty()) {
    printf("no serial ports (is the adapter plugged in, and its driver installed?)\n");
    return kFailed;
  }
  for (const ComPortEntry& port : ports) {
    std::string reason;
    const int fd = open_com_port(port.name, &reason);
    if (fd >= 0) _close(fd);
    printf("%-6s %-20s %s\n", port.name.c_str(), port.device.c_str(),
           fd >= 0 ? "free" : reason.c_str());
  }
  return fflush(stdout) == 0 ? kSucceeded : kFailed;
}

// Opens the port named, or says why it cannot: -1 then.
int open_port() {
  std::string reason;
  const int fd = open_com_port(port_name, &reason);
  if (fd < 0) fprintf(stderr, "z88ie: %s: %s\n", port_name.c_str(), reason.c_str());
  return fd;
}

}  // namespace

int take_line_arguments(int* argc, char*** argv) {
  if (*argc < 2) return -1;
  const std::string first = (*argv)[1];
  // The Windows way to give the line, before the help that all share.
  if (first == "-h" || first == "--help") {
    printf(
        "%s\n"
        "On Windows z88ie opens the COM port itself: COMn (COM3, COM12) comes\n"
        "first, its options after it, then the command, or nothing for the menu.\n"
        "Where the text below says 3<>DEVICE, write COMn before the command\n"
        "instead.\n"
        "  -l, --list        the COM ports, and whether each is free\n"
        "      --check       set COMn up as a run would, show its modem lines, and\n"
        "                    wait for the Z88 to send a file: says whether the\n"
        "                    line works (exit status 0) or what to change (1)\n"
        "  -b, --baud N      line speed (default 9600), one of\n"
        "                    %s\n"
        "  -f, --flow MODE   rtscts (default), xonxoff or none\n"
        "      --char-delay MS  wait MS milliseconds after every byte sent\n"
        "      --line-delay MS  wait MS milliseconds more after every CR sent\n"
        "\n",
        kUsage, speeds_text().c_str());
    return -1;
  }
  const bool list = first == "-l" || first == "--list";
  if (first == "--check") return usage_error("--check comes after the port (z88ie COMn --check)");
  if (!list && !is_com_port_name(first)) return -1;
  std::vector<std::string> words((*argv) + 2, (*argv) + *argc);
  if (list) {
    if (!words.empty()) return usage_error("--list takes nothing after it");
    return list_ports();
  }
  port_name = first;
  // The port's options come before the command; the rest is z88ie's own.
  OptionReader reader(kOptions, words);
  CommandWord word;
  std::vector<std::string> rest;
  while (reader.next(word)) {
    if (word.option == nullptr) {
      rest = {word.value};
      const std::vector<std::string> after = reader.rest();
      rest.insert(rest.end(), after.begin(), after.end());
      break;
    }
    if (word.option->id == kList) return usage_error("--list takes no port");
    if (word.option->id == kCheck) {
      check = true;
      continue;
    }
    if (word.option->id == kFlow) {
      if (!read_flow(word.value)) {
        return usage_error(bad_value(word, "rtscts, xonxoff or none (or hard, soft)"));
      }
      continue;
    }
    char* end = nullptr;
    errno = 0;
    const long number = strtol(word.value.c_str(), &end, 10);
    const bool is_number = !word.value.empty() && word.value[0] >= '0' && word.value[0] <= '9' &&
                           *end == '\0' && errno != ERANGE;
    if (word.option->id == kBaud) {
      if (!is_number) return usage_error(bad_value(word, "a number"));
      baud = number;
      continue;
    }
    if (!is_number || number > kLongestDelayMs) {
      return usage_error(bad_value(word, "a number from 0 to " + std::to_string(kLongestDelayMs)));
    }
    (word.option->id == kCharDelay ? char_delay_ms : line_delay_ms) = number;
  }
  if (!reader.problem().empty()) return usage_error(reader.problem());
  if (check && !rest.empty()) return usage_error("--check takes no command");
  if (!speed_supported(baud)) {
    fprintf(stderr, "z88ie: %s: unsupported speed %ld (supported: %s)\n", port_name.c_str(), baud,
            speeds_text().c_str());
    return kFailed;
  }
  kept_words = {(*argv)[0]};
  kept_words.insert(kept_words.end(), rest.begin(), rest.end());
  for (std::string& kept : kept_words) kept_argv.push_back(kept.data());
  kept_argv.push_back(nullptr);
  *argc = static_cast<int>(kept_words.size());
  *argv = kept_argv.data();
  return -1;
}

int open_named_line() {
  if (port_name.empty()) return -1;
  if (check) {
    const int fd = open_port();
    if (fd < 0) return kFailed;
    const int status = check_com_port(fd, port_name, baud, flow);
    _close(fd);
    return status;
  }
  const int fd = open_port();
  if (fd < 0) return kFailed;
  const std::string reason = set_up_com_port(fd, baud, com_port_flow(flow));
  if (!reason.empty()) {
    fprintf(stderr, "z88ie: %s: %s\n", port_name.c_str(), reason.c_str());
    _close(fd);
    return kFailed;
  }
  link_use_descriptor(fd);
  link_pace_writes(char_delay_ms, line_delay_ms);
  // The menu shows the line it runs on, as z88ie-serial describes it.
  _putenv_s(kLineVariable,
            line_description(port_name, baud, flow, char_delay_ms, line_delay_ms).c_str());
  return -1;
}

int named_line_outcome(int status) {
  if (!link_gone()) return status;
  fprintf(stderr,
          "z88ie: %s went away (adapter unplugged?); plug it in again, then start z88ie again\n",
          port_name.c_str());
  return kFailed;
}
