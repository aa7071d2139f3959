#include "process/program.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>

int print_information(const char* program, std::string_view text) {
  fwrite(text.data(), 1, text.size(), stdout);
  if (fflush(stdout) != 0 || ferror(stdout)) {
    fprintf(stderr, "%s: standard output: %s\n", program, strerror(errno));
    return kFailed;
  }
  return kSucceeded;
}
