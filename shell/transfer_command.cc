#include "shell/transfer_command.h"

#include <errno.h>
#include <stdlib.h>

#include <algorithm>

#include "catalog/shown_name.h"
#include "process/option_reader.h"

namespace {

// The longest wait or silence an option takes, in seconds: a day.
constexpr long kLongestSeconds = 24 * 60 * 60;

// Reads whole seconds from `least` to a day; false for anything else.
bool read_seconds(const std::string& text, long least, int* seconds) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long n = strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || n < least || n > kLongestSeconds) return false;
  *seconds = static_cast<int>(n);
  return true;
}

std::string seconds_wanted(long least) {
  return "whole seconds from " + std::to_string(least) + " to " + std::to_string(kLongestSeconds);
}

// Whether `name` holds a byte that would act on the line or on a screen
// rather than stand for a character: in a header an ESC would end the name
// and begin an escape of its own.
bool holds_control_byte(const std::string& name) {
  return std::any_of(name.begin(), name.end(), [](char c) {
    const unsigned char b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

// Takes the option `word` into `command`; empty, or what is wrong.
std::string take_option(const CommandWord& word, TransferCommand* command) {
  switch (static_cast<CommandOptionId>(word.option->id)) {
    case kBinaryOption:
      command->binary = true;
      break;
    case kEightBitOption:
      command->eight_bit = true;
      break;
    case kLfOption:
      command->request.lf_line_ends = true;
      break;
    case kNoClobberOption:
      command->request.no_clobber = true;
      break;
    case kAsOption:
      if (word.value.empty()) return bad_value(word, "the name the Z88 is to give the file");
      if (holds_control_byte(word.value)) {
        // Shown escaped: the usage error must not put the byte on the screen.
        return "option '" + word.written + "' takes a name without control bytes, not '" +
               shown_escaped(word.value) + "'";
      }
      command->request.z88_name = word.value;
      break;
    case kWaitOption:
      if (!read_seconds(word.value, 0, &command->request.wait_seconds)) {
        return bad_value(word, seconds_wanted(0));
      }
      break;
    case kTimeoutOption:
      // No silence of 0 seconds: "wait as long as it takes" is no option.
      if (!read_seconds(word.value, 1, &command->timeout_seconds)) {
        return bad_value(word, seconds_wanted(1));
      }
      break;
  }
  return {};
}

}  // namespace

bool is_command_name(const std::string& word) { return find_z88ie_command(word) != nullptr; }

ParsedTransferCommand parse_transfer_command(const std::vector<std::string>& words) {
  ParsedTransferCommand parsed;
  TransferCommand& command = parsed.command;
  command.request.screens = false;
  const Z88ieCommand* row = words.empty() ? nullptr : find_z88ie_command(words[0]);
  if (row == nullptr) {
    parsed.problem = "unknown command '" + (words.empty() ? std::string() : words[0]) + "'";
    return parsed;
  }
  command.kind = row->kind;
  command.request.empty_batch_fails = row->kind == CommandKind::kBackup;
  // A script gets no countdown to read: a file that is no whole batch is
  // refused before anything is sent.
  command.request.whole_batch_only = row->kind == CommandKind::kRestore;
  std::vector<std::string> files;
  const std::vector<OptionDefinition> options = command_option_definitions(*row);
  OptionReader reader(options, {words.begin() + 1, words.end()});
  for (CommandWord word; reader.next(word);) {
    if (word.option == nullptr) {
      files.push_back(word.value);
    } else if (std::string problem = take_option(word, &command); !problem.empty()) {
      parsed.problem = problem;
      return parsed;
    }
  }
  if (!reader.problem().empty()) {
    parsed.problem = std::string(row->name) + ": " + reader.problem();
  } else if (!row->takes_file && !files.empty()) {
    parsed.problem = std::string(row->name) + " takes no FILE: the Z88 names the file";
  } else if (row->takes_file && files.empty()) {
    parsed.problem = std::string(row->name) + " needs a FILE";
  } else if (files.size() > 1) {
    parsed.problem =
        std::string(row->name) + " takes one FILE, not " + std::to_string(files.size());
  } else if (command.binary && command.request.lf_line_ends) {
    // A binary receive converts no line ends, so --lf would be dropped unseen.
    parsed.problem =
        std::string(row->name) + ": option '--lf' is for a text receive, not with '--binary'";
  } else if (!files.empty()) {
    command.request.file = files[0];
  }
  return parsed;
}

const char* commands_usage() {
  static const std::string usage = [] {
    std::string lines;
    for (const Z88ieCommand& command : z88ie_commands()) {
      lines += "       z88ie " + command_synopsis(command) + " 3<>DEVICE\n";
    }
    return lines;
  }();
  return usage.c_str();
}
