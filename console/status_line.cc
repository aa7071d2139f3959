#include "console/status_line.h"

#include <stdio.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "console/program_end.h"
#include "console/screen.h"
#include "text/terminal_columns.h"
#include "text/utf8.h"

namespace {

// The width assumed when the terminal does not tell its own.
constexpr int kDefaultColumns = 80;

// The status lines of the process, drawn on its one screen (or standard
// error), and what the menu's says: one for the whole run, as the end of
// the program rubs a standing one out through a plain end action.
struct StatusLines {
  // What the one status line under the menu says, kept from one menu to the next.
  StatusForms menu;
  // Where the status lines go: the screen, or standard error for a command.
  FILE* stream = stdout;
  // Whether they are drawn: -1 until asked, then whether the stream is a
  // terminal.
  int shown = -1;
  // Whether a status line stands where the cursor is: drawn, and neither
  // rubbed out nor cleared with the screen since.
  bool standing = false;
};
StatusLines status;

// How the program ends with a status line standing: it goes, the cursor at
// the start of its line. As at the rest of the end, a screen that takes
// nothing now (stopped with Ctrl-S) is not waited for.
void rub_out_standing_status_line() {
  if (!status.standing) return;
  stop_waiting_for_screen();
  erase_status_line();
}

int terminal_columns() {
  struct winsize size = {};
  if (ioctl(fileno(status.stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultColumns;
}

// A character of a status line as the terminal gets it, and its columns.
struct ShownCharacter {
  std::string bytes;
  size_t columns;
};

// `text` as characters the terminal only shows: each one kept, or '?' for
// each byte of one it could act on or would not show (a control, a byte of
// no valid UTF-8 character, an invisible format character).
std::vector<ShownCharacter> shown_characters(std::string_view text) {
  std::vector<ShownCharacter> characters;
  for (size_t at = 0; at < text.size();) {
    char32_t code;
    const size_t length = read_utf8_character(text, at, code);
    if (length > 0 && shows_as_itself(code)) {
      characters.push_back({std::string(text.substr(at, length)), character_columns(code)});
      at += length;
    } else {
      characters.push_back({"?", 1});
      ++at;
    }
  }
  return characters;
}

size_t columns_of(const std::vector<ShownCharacter>& characters) {
  size_t columns = 0;
  for (const ShownCharacter& character : characters) columns += character.columns;
  return columns;
}

// The characters from `first` on, up to `end`, as long as they take at
// most `room` columns; a combining mark after the last one kept stays with
// it.
std::string joined(const std::vector<ShownCharacter>& characters, size_t first, size_t end,
                   size_t room) {
  std::string text;
  size_t columns = 0;
  for (size_t i = first; i < end && i < characters.size(); ++i) {
    if (columns + characters[i].columns > room) break;
    columns += characters[i].columns;
    text += characters[i].bytes;
  }
  return text;
}

// The last characters of `characters` that take at most `room` columns.
size_t start_of_tail(const std::vector<ShownCharacter>& characters, size_t room) {
  size_t start = characters.size();
  size_t columns = 0;
  while (start > 0 && columns + characters[start - 1].columns <= room) {
    columns += characters[--start].columns;
  }
  return start;
}

void draw(const StatusForms& forms) {
  fputc('\r', status.stream);
  fputs(fitted_status_text(forms, terminal_columns()).c_str(), status.stream);
  erase_line_end(status.stream);
  fflush(status.stream);
  add_program_end_action(rub_out_standing_status_line);
  status.standing = true;
}

}  // namespace

bool status_lines_shown() {
  if (status.shown < 0) status.shown = isatty(fileno(status.stream)) ? 1 : 0;
  return status.shown == 1;
}

void draw_status_lines_on_standard_error() {
  status.stream = stderr;
  status.shown = -1;
}

std::string fitted_status_text(const StatusForms& forms, int columns) {
  if (forms.empty()) return {};
  // The last column stays free: a character there leaves the cursor waiting
  // to wrap, and the erase that follows would take that character away.
  const size_t room = columns > 1 ? static_cast<size_t>(columns - 1) : 1;
  // Columns, not characters: a wide character takes two, a combining mark
  // none, and a line one column too wide wraps, to be drawn again below.
  for (const std::string& form : forms) {
    const std::vector<ShownCharacter> characters = shown_characters(form);
    if (columns_of(characters) <= room) return joined(characters, 0, characters.size(), room);
  }
  const std::vector<ShownCharacter> characters = shown_characters(forms.back());
  return joined(characters, 0, characters.size(), room);
}

void show_status_line(const StatusForms& forms) {
  if (status_lines_shown()) draw(forms);
}

void erase_status_line() {
  if (!status_lines_shown()) return;
  fputc('\r', status.stream);
  erase_line_end(status.stream);
  fflush(status.stream);
  status.standing = false;
}

void forget_status_line() { status.standing = false; }

bool show_status_line_if_room(const StatusForms& forms) {
  if (!status_lines_shown() || !screen_takes_output_now(fileno(status.stream))) return false;
  draw(forms);
  return true;
}

std::string grouped(long long count) {
  const std::string digits = std::to_string(count < 0 ? -count : count);
  std::string text = count < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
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
  const long long minutes = seconds / 60 % 60;
  return std::to_string(seconds / 3600) + " h" +
         (minutes != 0 ? " " + std::to_string(minutes) + " min" : "");
}

std::string shortened(std::string_view name, size_t longest) {
  const std::vector<ShownCharacter> characters = shown_characters(name);
  if (columns_of(characters) <= longest || longest < 5) return std::string(name);
  const size_t tail = (longest - 3) / 2;
  const size_t head = longest - 3 - tail;
  const size_t tail_start = start_of_tail(characters, tail);
  return joined(characters, 0, tail_start, head) + "..." +
         joined(characters, tail_start, characters.size(), tail);
}

void set_menu_status(const StatusForms& forms) { status.menu = forms; }

const StatusForms& current_menu_status() { return status.menu; }

void clear_menu_status() { status.menu.clear(); }

void show_menu_status() {
  if (!status.menu.empty()) show_status_line(status.menu);
}
