#include "z88batch/diff.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "catalog/shown_name.h"
#include "process/process_start.h"
#include "process/program.h"
#include "z88batch/batch_contents.h"
#include "z88batch/diagnostics.h"

int diff_batches(const std::string& old_batch, const std::string& new_batch) {
  BatchContents old_contents;
  BatchContents new_contents;
  // Both are read whatever the first gives, so one run names every fault.
  const bool old_whole = read_batch_contents(old_batch, old_contents);
  const bool new_whole = read_batch_contents(new_batch, new_contents);
  // A part of the differences would pass for all of them.
  if (!old_whole || !new_whole) return kDiffTrouble;

  // A terminal shows names escaped, so that none can move the cursor or
  // split a line; a pipe or a file gets the bytes of the batch, for scripts.
  const bool escaped = isatty(STDOUT_FILENO);
  const bool differ =
      compare_contents(old_contents, new_contents, [&](char mark, const std::string& name) {
        printf("%c %s\n", mark, escaped ? shown_escaped(name).c_str() : name.c_str());
      }).any();
  // Differences that reach no one are no answer: a closed standard output
  // refuses them as a full one does, though the null device that took its
  // place would take them without a word.
  const bool refused = differ && standard_output_was_closed();
  if (refused) errno = EBADF;
  if (refused || fflush(stdout) != 0 || ferror(stdout)) {
    complain("standard output", strerror(errno));
    return kDiffTrouble;
  }
  return differ ? kFailed : kSucceeded;
}
