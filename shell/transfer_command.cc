#include "shell/transfer_command.h"

#include <errno.h>
#include <stdlib.h>

#include "process/program.h"

namespace {

// The longest wait or silence an option takes, in seconds: a day.
constexpr long kLongestSeconds = 24 * 60 * 60;

// What each command takes: its name, the menu's key, whether it needs a FILE
// and the options it accepts (each word once, space around each).
struct CommandRow {
  const char* name;
  CommandKind kind;
  bool takes_file;
  const char* options;
};

const CommandRow kCommands[] = {
    {"receive", CommandKind::kReceive, false, " --binary --lf --no-clobber --timeout "},
    {"send", CommandKind::kSend, true, " --binary --8bit --wait --as "},
    {"backup", CommandKind::kBackup, true, " --timeout "},
    {"restore", CommandKind::kRestore, true, " --wait --8bit "},
    {"print", CommandKind::kPrint, true, " --timeout "},
};

const CommandRow* find_command(const std::string& word) {
  for (const CommandRow& row : kCommands) {
    if (word == row.name) return &row;
  }
  return nullptr;
}

bool takes_value(const std::string& option) {
  return option == "--timeout" || option == "--wait" || option == "--as";
}

// Reads whole seconds from 0 to a day; false for anything else.
bool read_seconds(const std::string& text, int* seconds) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  const long n = strtol(text.c_str(), &end, 10);
  if (*end != '\0' || errno != 0 || n > kLongestSeconds) return false;
  *seconds = static_cast<int>(n);
  return true;
}

// Sets `option` (taken by the command) with `value`; empty, or what is wrong.
std::string take_option(const std::string& option, const std::string& value,
                        TransferCommand* command) {
  if (option == "--binary") {
    command->binary = true;
  } else if (option == "--8bit") {
    command->eight_bit = true;
  } else if (option == "--lf") {
    command->request.lf_line_ends = true;
  } else if (option == "--no-clobber") {
    command->request.no_clobber = true;
  } else if (option == "--as") {
    if (value.empty()) return "--as takes the name the Z88 is to give the file, not ''";
    command->request.z88_name = value;
  } else {
    int seconds = 0;
    if (!read_seconds(value, &seconds)) {
      return option + " takes whole seconds from 0 to " + std::to_string(kLongestSeconds) +
             ", not '" + value + "'";
    }
    if (option == "--wait") {
      command->request.wait_seconds = seconds;
    } else if (seconds == 0) {
      return "--timeout takes whole seconds from 1 to " + std::to_string(kLongestSeconds) +
             ", not '0'";
    } else {
      command->timeout_seconds = seconds;
    }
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
  std::vector<std::string> files;
  bool options_end = false;
  for (size_t i = 1; i < words.size(); ++i) {
    const std::string& word = words[i];
    if (options_end || word.size() < 2 || word[0] != '-') {
      files.push_back(word);
      continue;
    }
    if (word == "--") {
      options_end = true;
      continue;
    }
    // --wait=5 as well as --wait 5.
    const size_t equals = word.find('=');
    const std::string option = word.substr(0, equals);
    if (std::string(row->options).find(" " + option + " ") == std::string::npos) {
      parsed.problem = std::string(row->name) + " takes no option " + option;
      return parsed;
    }
    std::string value;
    if (takes_value(option)) {
      if (equals != std::string::npos) {
        value = word.substr(equals + 1);
      } else if (i + 1 < words.size()) {
        value = words[++i];
      } else {
        parsed.problem = option + " needs a value";
        return parsed;
      }
    } else if (equals != std::string::npos) {
      parsed.problem = option + " takes no value";
      return parsed;
    }
    if (std::string problem = take_option(option, value, &command); !problem.empty()) {
      parsed.problem = problem;
      return parsed;
    }
  }
  if (!row->takes_file && !files.empty()) {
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
