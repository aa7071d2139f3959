#ifndef Z88IE_PROCESS_OPTION_READER_H_
#define Z88IE_PROCESS_OPTION_READER_H_

#include <span>
#include <string>
#include <vector>

/// The one way the programs read their options, so that a mistake reads the
/// same in each of them. What a command line may hold: long options by their
/// whole name (`--baud 9600`, `--baud=9600`; an abbreviation is no option),
/// short ones alone or bundled (`-l`, `-lb9600`, `-lb 9600`), operands among
/// them in their place, and `--`, after which every word is an operand (as is
/// `-` alone). A mistake stops the reading with one of these lines:
///   unknown option 'NAME'
///   option 'NAME' needs a value
///   option 'NAME' takes no value
///   option 'NAME' takes WHAT, not 'VALUE'   (bad_value, for the caller's check)
/// NAME is the option as the user wrote it, without a value joined to it.

/// An option a command line may hold.
struct OptionDefinition {
  const char* name;  ///< the long name without "--", or null for a letter alone
  char letter;       ///< the short form, or 0
  bool takes_value;
  int id;  ///< what the program knows the option by
};

/// One option or operand, in the order the command line holds them.
struct CommandWord {
  /// The option, or null for an operand.
  const OptionDefinition* option = nullptr;
  /// The option as written ("--baud", "-b"), for the caller's messages.
  std::string written;
  /// The option's value, or the operand itself.
  std::string value;
};

class OptionReader {
 public:
  /// Reads `words` (the arguments after the program's name or its command
  /// word) with the options `options`.
  OptionReader(std::span<const OptionDefinition> options, std::vector<std::string> words);

  /// Reads the next option or operand into `word`. False at the end, and at
  /// a mistake, which problem() then names.
  bool next(CommandWord& word);

  /// What is wrong with the command line, or empty.
  const std::string& problem() const { return problem_; }

  /// The words not read yet, as they stand: for a program that hands the
  /// rest of its command line to another (z88ie-serial's to z88ie), read
  /// after an operand, never in the middle of a bundle.
  std::vector<std::string> rest() const;

 private:
  bool fail(std::string problem);
  bool read_long(const std::string& text, CommandWord& word);
  bool read_letter(CommandWord& word);
  const OptionDefinition* find_letter(char letter) const;

  std::span<const OptionDefinition> options_;
  std::vector<std::string> words_;
  size_t at_ = 0;       ///< the next word to read
  std::string bundle_;  ///< the letters left of a bundle being read
  bool options_ended_ = false;
  std::string problem_;
};

/// The line for a value that the option `word` does not take: "option
/// 'NAME' takes `what`, not 'VALUE'".
std::string bad_value(const CommandWord& word, const std::string& what);

#endif  // Z88IE_PROCESS_OPTION_READER_H_
