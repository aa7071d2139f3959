#include "shell/transfer_command.h"

#include <errno.h>
#include <stdlib.h>

#include <span>

#include "process/option_reader.h"
#include "process/program.h"

namespace {

// The longest wait or silence an option takes, in seconds: a day.
constexpr long kLongestSeconds = 24 * 60 * 60;

enum OptionId : int { kBinary, kLf, kNoClobber, kTimeout, kEightBit, kWait, kAs };

constexpr OptionDefinition kBinaryOption = {"binary", 0, false, kBinary};
constexpr OptionDefinition kTimeoutOption = {"timeout", 0, true, kTimeout};
constexpr OptionDefinition kEightBitOption = {"8bit", 0, false, kEightBit};
constexpr OptionDefinition kWaitOption = {"wait", 0, true, kWait};

constexpr OptionDefinition kReceiveOptions[] = {
    kBinaryOption, {"lf", 0, false, kLf}, {"no-clobber", 0, false, kNoClobber}, kTimeoutOption};
constexpr OptionDefinition kSendOptions[] = {
    kBinaryOption, kEightBitOption, kWaitOption, {"as", 0, true, kAs}};
constexpr OptionDefinition kBackupOptions[] = {kTimeoutOption};
constexpr OptionDefinition kRestoreOptions[] = {kWaitOption, kEightBitOption};
constexpr OptionDefinition kPrintOptions[] = {kTimeoutOption};

// What each command is: its name, the menu's key, whether it needs a FILE
// and the options it takes.
struct CommandRow {
  const char* name;
  CommandKind kind;
  bool takes_file;
  std::span<const OptionDefinition> options;
};

const CommandRow kCommands[] = {
    {"receive", CommandKind::kReceive, false, kReceiveOptions},
    {"send", CommandKind::kSend, true, kSendOptions},
    {"backup", CommandKind::kBackup, true, kBackupOptions},
    {"restore", CommandKind::kRestore, true, kRestoreOptions},
    {"print", CommandKind::kPrint, true, kPrintOptions},
};

const CommandRow* find_command(const std::string& word) {
  for (const CommandRow& row : kCommands) {
    if (word == row.name) return &row;
  }
  return nullptr;
}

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

// Takes the option `word` into `command`; empty, or what is wrong.
std::string take_option(const CommandWord& word, TransferCommand* command) {
  switch (word.option->id) {
    case kBinary:
      command->binary = true;
      break;
    case kEightBit:
      command->eight_bit = true;
      break;
    case kLf:
      command->request.lf_line_ends = true;
      break;
    case kNoClobber:
      command->request.no_clobber = true;
      break;
    case kAs:
      if (word.value.empty()) return bad_value(word, "the name the Z88 is to give the file");
      command->request.z88_name = word.value;
      break;
    case kWait:
      if (!read_seconds(word.value, 0, &command->request.wait_seconds)) {
        return bad_value(word, seconds_wanted(0));
      }
      break;
    case kTimeout:
      // No silence of 0 seconds: "wait as long as it takes" is no option.
      if (!read_seconds(word.value, 1, &command->timeout_seconds)) {
        return bad_value(word, seconds_wanted(1));
      }
      break;
  }
  return {};
}

}  // namespace

bool is_command_name(const std::string& word) {
  return find_command(word) != nullptr && names_a_z88ie_command(word);
}

ParsedTransferCommand parse_transfer_command(const std::vector<std::string>& words) {
  ParsedTransferCommand parsed;
  TransferCommand& command = parsed.command;
  command.request.screens = false;
  const CommandRow* row = words.empty() ? nullptr : find_command(words[0]);
  if (row == nullptr) {
    parsed.problem = "unknown command '" + (words.empty() ? std::string() : words[0]) + "'";
    return parsed;
  }
  command.kind = row->kind;
  command.request.empty_batch_fails = row->kind == CommandKind::kBackup;
  std::vector<std::string> files;
  OptionReader reader(row->options, {words.begin() + 1, words.end()});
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
  } else if (!files.empty()) {
    command.request.file = files[0];
  }
  return parsed;
}

const char* commands_usage() {
  return "       z88ie receive [--binary] [--lf] [--no-clobber] [--timeout S] 3<>DEVICE\n"
         "       z88ie send [--binary] [--8bit] [--wait S] [--as NAME] FILE 3<>DEVICE\n"
         "       z88ie backup [--timeout S] FILE 3<>DEVICE\n"
         "       z88ie restore [--wait S] [--8bit] FILE 3<>DEVICE\n"
         "       z88ie print [--timeout S] FILE 3<>DEVICE\n";
}
