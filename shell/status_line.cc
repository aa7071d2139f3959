#include "shell/status_line.h"

#include <stdio.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "shell/program_end.h"
#include "shell/screen.h"

namespace {

// The width assumed when the terminal does not tell its own.
constexpr int kDefaultColumns = 80;

// Empty means that the menu has no status line.
StatusForms menu_status;

// Whether a status line stands where the cursor is: drawn, and neither
// rubbed out nor cleared with the screen since.
bool status_line_standing = false;

// How the program ends with a status line standing: it goes, the cursor at
// the start of its line. As at the rest of the end, a screen that takes
// nothing now (stopped with Ctrl-S) is not waited for.
void rub_out_standing_status_line() {
  if (!status_line_standing) return;
  stop_waiting_for_screen();
  erase_status_line();
}

// Asked again at every draw, so a resized window is followed. A terminal that answers with 0
// columns gets the default too.
int terminal_columns() {
  struct winsize size = {};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultColumns;
}

// The length of the UTF-8 character that starts at `text[at]`, or 0 when
// no valid one does. C1 controls (U+0080-U+009F) count as invalid: some
// terminals act on them.
size_t utf8_length(std::string_view text, size_t at) {
  const unsigned char first = static_cast<unsigned char>(text[at]);
  size_t length;
  unsigned min;
  unsigned code;
  if (first >= 0xC2 && first <= 0xDF) {
    // The minimum is 0xA0 instead of 0x80 to shut out the C1 controls: C2 9B decodes to (2 << 6) |
    // 0x1B = 0x9B, which is below it. First bytes C0 and C1 could only start overlong forms, so
    // they are not accepted at all.
    length = 2, min = 0xA0, code = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, min = 0x800, code = first & 0x0F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, min = 0x10000, code = first & 0x07;
  } else {
    return 0;
  }
  // Must come before the loop, which would otherwise read past the end of a text cut inside a
  // character.
  if (at + length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3F);
  }
  // Refuses overlong forms (E0 80 80 decodes to 0, below 0x800), surrogates and codes past the
  // last one (F4 90 80 80 gives 0x110000).
  if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

// `text` as characters the terminal only shows: each one kept, or '?'.
std::vector<std::string> shown_characters(std::string_view text) {
  std::vector<std::string> characters;
  for (size_t at = 0; at < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[at]);
    if (b >= 0x20 && b < 0x7F) {
      characters.emplace_back(1, static_cast<char>(b));
      ++at;
    } else if (const size_t length = b >= 0x80 ? utf8_length(text, at) : 0; length > 0) {
      characters.emplace_back(text.substr(at, length));
      at += length;
    } else {
      // Only one byte is given up, so the bytes after it are looked at afresh: E2 41 shows as
      // "?A", and ESC [ K as "?[K".
      characters.emplace_back("?");
      ++at;
    }
  }
  return characters;
}

// Works on whole characters, so a cut never leaves part of a UTF-8 sequence.
std::string joined(const std::vector<std::string>& characters, size_t count) {
  std::string text;
  for (size_t i = 0; i < count && i < characters.size(); ++i) text += characters[i];
  return text;
}

void draw(const StatusForms& forms) {
  fputc('\r', stdout);
  fputs(fitted_status_text(forms, terminal_columns()).c_str(), stdout);
  fputs("\x1b[K", stdout);
  fflush(stdout);
  add_program_end_action(rub_out_standing_status_line);
  status_line_standing = true;
}

}  // namespace

bool status_lines_shown() {
  // Asked once and kept for the whole run.
  static const bool shown = isatty(STDOUT_FILENO);
  return shown;
}

std::string fitted_status_text(const StatusForms& forms, int columns) {
  if (forms.empty()) return {};
  // The last column stays free: a character there leaves the cursor waiting
  // to wrap, and the erase that follows would take that character away.
  const size_t room = columns > 1 ? static_cast<size_t>(columns - 1) : 1;
  for (const std::string& form : forms) {
    // Measured after the replacement, since every bad byte takes a place of its own as '?'. On 80
    // columns a form of 79 characters still fits; one of 80 gives way to the next form.
    const std::vector<std::string> characters = shown_characters(form);
    if (characters.size() <= room) return joined(characters, characters.size());
  }
  return joined(shown_characters(forms.back()), room);
}

void show_status_line(const StatusForms& forms) {
  if (status_lines_shown()) draw(forms);
}

void erase_status_line() {
  if (!status_lines_shown()) return;
  fputs("\r\x1b[K", stdout);
  fflush(stdout);
  status_line_standing = false;
}

void forget_status_line() { status_line_standing = false; }

bool show_status_line_if_room(const StatusForms& forms) {
  // The terminal test comes first, so a pipe or file is not polled at all.
  if (!status_lines_shown() || !screen_takes_output_now()) return false;
  draw(forms);
  return true;
}

std::string grouped(long long count) {
  const std::string digits = std::to_string(count < 0 ? -count : count);
  std::string text = count < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where a multiple of three digits is still to come: for 84120 that is at i = 2,
    // as 5 - 2 = 3. The test i > 0 keeps 120 from becoming ",120".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string bytes_text(long long count) {
  return grouped(count) + (count == 1 ? " byte" : " bytes");
}

std::string files_text(long long count) {
  return grouped(count) + (count == 1 ? " file" : " files");
}

std::string duration_text(long long seconds) {
  if (seconds < 60) return std::to_string(seconds) + " s";
  if (seconds < 3600) {
    const long long rest = seconds % 60;
    return std::to_string(seconds / 60) + " min" +
           (rest != 0 ? " " + std::to_string(rest) + " s" : "");
  }
  // Seconds are dropped from an hour on: 4859 s gives 80 whole minutes, 80 % 60 = 20, so "1 h 20
  // min".
  const long long minutes = seconds / 60 % 60;
  return std::to_string(seconds / 3600) + " h" +
         (minutes != 0 ? " " + std::to_string(minutes) + " min" : "");
}

std::string shortened(std::string_view name, size_t longest) {
  const std::vector<std::string> characters = shown_characters(name);
  if (characters.size() <= longest || longest < 5) return std::string(name);
  // The dots take three places and the head gets the odd one: for 10 characters the tail is 3 and
  // the head 4; for 5, one on each side.
  const size_t tail = (longest - 3) / 2;
  const size_t head = longest - 3 - tail;
  std::string text = joined(characters, head) + "...";
  for (size_t i = characters.size() - tail; i < characters.size(); ++i) text += characters[i];
  return text;
}

void set_menu_status(const StatusForms& forms) { menu_status = forms; }

const StatusForms& current_menu_status() { return menu_status; }

void clear_menu_status() { menu_status.clear(); }

void show_menu_status() {
  // Without this test an empty status would still send the CR and the erase, and so wipe the line
  // the cursor is on.
  if (!menu_status.empty()) show_status_line(menu_status);
}
