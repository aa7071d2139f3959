#include "console/error_screen.h"

#include <stdio.h>

#include <string>

#include "console/console.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "errors/error_report.h"

namespace {

// The subject's name is cut first when the details are too wide.
constexpr size_t kShortSubject = 24;

}  // namespace

void show_error_screen(int code) {
  clear_screen();
  fprintf(screen_stream(), "VARKEL - Error number %d\n", code);
  if (const char* message = error_message(code)) fprintf(screen_stream(), "%s\n", message);
  fputs("\n<Hit any key to continue>\n", screen_stream());
  const std::string& detail = error_detail();
  const bool details_shown = !detail.empty();
  if (details_shown) {
    const std::string& subject = error_subject();
    const std::string tail = detail.substr(detail.starts_with(subject) ? subject.size() : 0);
    show_status_line({detail, shortened(subject, kShortSubject) + tail});
  }
  // The menu that follows says nothing of a last transfer: this one failed.
  clear_menu_status();
  wait_key();
  // What follows the key may go on writing below the screen's text (a
  // listing after a bad escape): the details must not stand before it.
  if (details_shown) erase_status_line();
}
