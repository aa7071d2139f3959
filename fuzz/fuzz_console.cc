#include "fuzz/fuzz_console.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "console/console.h"
#include "console/error_screen.h"
#include "errors/error_report.h"

namespace {

int typed_input = -1;

// The screens, the error screen among them, go to /dev/null, and the codes
// the operations report are shown there as z88ie shows them.
void screen_to_null() {
  static bool done = false;
  if (done) return;
  set_error_reporter(show_error_screen);
  fflush(stdout);
  int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  close(null);
  done = true;
}

}  // namespace

void quiet_console() {
  screen_to_null();
  static int zeros = open("/dev/zero", O_RDONLY);
  console_use_input(zeros);
}

void quiet_console_typing(std::string_view typed) {
  screen_to_null();
  // A file of the typed text and then enough zero bytes for every key a run
  // can ask for: each key takes one byte, and no run asks for a million.
  if (typed_input < 0) typed_input = memfd_create("fuzz-console", 0);
  constexpr off_t kKeys = 1 << 20;
  if (ftruncate(typed_input, 0) != 0 || pwrite(typed_input, typed.data(), typed.size(), 0) < 0 ||
      ftruncate(typed_input, static_cast<off_t>(typed.size()) + kKeys) != 0 ||
      lseek(typed_input, 0, SEEK_SET) != 0) {
    require(false, "the typed input cannot be prepared");
  }
  console_use_input(typed_input);
}

void require(bool condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "finding: %s\n", what);
  abort();
}
