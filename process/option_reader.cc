#include "process/option_reader.h"

#include <cstddef>
#include <utility>

OptionReader::OptionReader(std::span<const OptionDefinition> options,
                           std::vector<std::string> words)
    : options_(options), words_(std::move(words)) {}

bool OptionReader::fail(std::string problem) {
  problem_ = std::move(problem);
  words_.clear();
  bundle_.clear();
  return false;
}

const OptionDefinition* OptionReader::find_letter(char letter) const {
  for (const OptionDefinition& option : options_) {
    if (option.letter != 0 && option.letter == letter) return &option;
  }
  return nullptr;
}

bool OptionReader::next(CommandWord& word) {
  word = CommandWord{};
  if (!bundle_.empty()) return read_letter(word);
  if (at_ >= words_.size()) return false;
  std::string text = words_[at_++];
  if (!options_ended_ && text == "--") {
    options_ended_ = true;
    if (at_ >= words_.size()) return false;
    text = words_[at_++];
  }
  if (options_ended_ || text.size() < 2 || text[0] != '-') {
    word.value = std::move(text);
    return true;
  }
  if (text[1] == '-') return read_long(text, word);
  bundle_ = text.substr(1);
  return read_letter(word);
}

bool OptionReader::read_long(const std::string& text, CommandWord& word) {
  const size_t equals = text.find('=');
  word.written = text.substr(0, equals);
  const std::string name = word.written.substr(2);
  for (const OptionDefinition& option : options_) {
    if (option.name != nullptr && name == option.name) word.option = &option;
  }
  if (word.option == nullptr) return fail("unknown option '" + word.written + "'");
  if (equals != std::string::npos) {
    if (!word.option->takes_value) return fail("option '" + word.written + "' takes no value");
    word.value = text.substr(equals + 1);
    return true;
  }
  if (word.option->takes_value) {
    if (at_ >= words_.size()) return fail("option '" + word.written + "' needs a value");
    word.value = words_[at_++];
  }
  return true;
}

bool OptionReader::read_letter(CommandWord& word) {
  const char letter = bundle_[0];
  bundle_.erase(0, 1);
  word.written = std::string("-") + letter;
  word.option = find_letter(letter);
  if (word.option == nullptr) return fail("unknown option '" + word.written + "'");
  if (!word.option->takes_value) return true;
  // The rest of the bundle is the value, or else the next word is.
  if (!bundle_.empty()) {
    word.value = std::move(bundle_);
    bundle_.clear();
    return true;
  }
  if (at_ >= words_.size()) return fail("option '" + word.written + "' needs a value");
  word.value = words_[at_++];
  return true;
}

std::vector<std::string> OptionReader::rest() const {
  return {words_.begin() + static_cast<std::ptrdiff_t>(at_), words_.end()};
}

std::string bad_value(const CommandWord& word, const std::string& what) {
  return "option '" + word.written + "' takes " + what + ", not '" + word.value + "'";
}
