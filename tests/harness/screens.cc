#include "harness/screens.h"

#include "errors/error_report.h"

namespace z88test {

std::string error_screen(int code, const char* message) {
  if (message == nullptr) message = error_message(code);
  std::string screen = "VARKEL - Error number " + std::to_string(code) + "\n";
  if (message != nullptr) screen += message + std::string("\n");
  return screen + "\n<Hit any key to continue>\n";
}

namespace {

constexpr std::string_view kErase = "\x1b[K";

// Calls `on_line` with the position, length and text of each status line.
template <typename OnLine>
void each_status_line(std::string_view output, OnLine on_line) {
  for (size_t cr = output.find('\r'); cr != std::string_view::npos;
       cr = output.find('\r', cr + 1)) {
    const size_t erase = output.find(kErase, cr);
    if (erase == std::string_view::npos) return;
    const std::string_view text = output.substr(cr + 1, erase - cr - 1);
    if (text.find_first_of("\r\n") != std::string_view::npos) continue;
    on_line(cr, erase + kErase.size() - cr, text);
    cr = erase;
  }
}

}  // namespace

std::string without_status_lines(std::string_view output) {
  std::string kept;
  size_t from = 0;
  each_status_line(output, [&](size_t at, size_t length, std::string_view) {
    kept.append(output.substr(from, at - from));
    from = at + length;
  });
  kept.append(output.substr(from));
  return kept;
}

std::vector<std::string> status_lines(std::string_view output) {
  std::vector<std::string> lines;
  each_status_line(output,
                   [&](size_t, size_t, std::string_view text) { lines.emplace_back(text); });
  return lines;
}

}  // namespace z88test
