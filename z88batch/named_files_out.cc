/*
 * Prints file names as work proceeds and reports at the end whether standard output took them.
 */
#include "z88batch/named_files_out.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <string>

#include "catalog/shown_name.h"
#include "z88batch/diagnostics.h"

NamedFilesOut::NamedFilesOut(bool verbose)
    : verbose_(verbose), escaped_(verbose && isatty(STDOUT_FILENO)) {}

void NamedFilesOut::name(std::string_view name) const {
  if (!verbose_) return;
  const std::string line = (escaped_ ? shown_escaped(name) : std::string(name)) + "\n";
  fwrite(line.data(), 1, line.size(), stdout);
  fflush(stdout);
}

bool NamedFilesOut::delivered() const {
  if (!verbose_) return true;
  // name() ignores write errors, but the stream's error flag stays set, so ferror still reveals an
  // earlier failure here.
  if (fflush(stdout) == 0 && !ferror(stdout)) return true;
  complain("standard output", strerror(errno));
  return false;
}
