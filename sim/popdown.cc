#include "sim/popdown.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "sim/operations.h"
#include "sim/screen.h"
#include "sim/signals.h"
#include "sim/typed_lines.h"

namespace z88sim {

namespace {

/// Splits a typed line into words. A wildcard stays as typed: it is the
/// Z88's, taken by its Send over the RAM.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

void show_menu(const Line& line, const Settings& settings) {
  show("Simulated Z88: the Import/Export popdown\n");
  if (!line.host_path().empty()) show("Line for the host: %s\n", line.host_path().c_str());
  std::error_code ignored;
  const std::string folder = std::filesystem::absolute(settings.folder, ignored).string();
  show("Files are stored in and sent from: %s\n\n%s\n", folder.c_str(), popdown_help_text());
}

}  // namespace

int run_popdown(Line& line, const Settings& settings) {
  show_menu(line, settings);
  TypedLines typed;
  PopdownVisit visit;
  for (;;) {
    show("Z88> ");
    std::string text;
    switch (typed.next(text)) {
      case TypedLines::Result::kEnded:
        show("\n");
        return kSucceeded;
      case TypedLines::Result::kInterrupted:
        show("\n");
        if (ending_signal_arrived()) return kSucceeded;
        // Ctrl-C at the prompt: the line typed goes, the popdown stays.
        typed.discard();
        forget_interrupt();
        continue;
      case TypedLines::Result::kLine:
        break;
    }
    std::vector<std::string> words = words_of(text);
    if (words.empty()) continue;
    Settings choice;
    std::string error;
    if (!parse_popdown_choice(words, settings, choice, error)) {
      show("%s (h for help)\n", error.c_str());
      continue;
    }
    if (choice.command == Command::kQuit) return kSucceeded;
    if (choice.command == Command::kHelp) {
      show("%s", popdown_help_text());
      continue;
    }
    if (choice.command == Command::kReopen) {
      visit = {};
      show("Left the Import/Export popdown and opened it again\n");
      continue;
    }
    run_choice(line, choice, &visit);
    if (ending_signal_arrived()) return kSucceeded;
    forget_interrupt();  // it stopped the choice, and only that
  }
}

}  // namespace z88sim
