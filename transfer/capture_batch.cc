#include "transfer/capture_batch.h"

#include <stdio.h>

#include "link/byte_source.h"
#include "link/serial_link.h"
#include "link/stream.h"
#include "shell/console.h"
#include "shell/error_report.h"
#include "transfer/output_file.h"
#include "transfer/rest_of_send.h"

namespace {

// How the reading of the batch ended, and whether every byte was stored.
struct Copy {
  bool reached_end;  // the unit ESC Z came; otherwise the line ended
  bool stored;
};

// Copies the line to `file` in units of one byte, or ESC with the byte after
// it, up to and including the unit ESC Z. Nothing is read past that Z, so
// whatever follows stays on the line for the next operation. A unit is read
// whole before it is written, so that after a failed write the rest of the
// batch is read from a unit's edge and dropped, up to its ESC Z.
Copy copy_batch(FILE* file) {
  for (;;) {
    const int c = link_get();
    if (c < 0) return {false, true};
    const int partner = c == ESC ? link_get() : 0;
    bool stored = putc(c, file) != EOF;
    if (c == ESC && partner >= 0 && stored) stored = putc(partner, file) != EOF;
    if (partner < 0) return {false, stored};
    if (c == ESC && partner == END_OF_STREAM) return {true, stored};
    if (!stored) {
      LineSource line;
      return {discard_rest_of_send(line, RestOfSend::kBatch), false};
    }
  }
}

}  // namespace

int capture_batch() {
  clear_screen();
  fputs("Batch Save File : ", stdout);
  const bool whole = read_word(host_file_name);
  FILE* file = whole ? open_output_file(host_file_name) : nullptr;
  if (!file) {
    report_error(kBatchSaveCannotOpen);
    return 0;
  }
  clear_screen();
  fputs("Initiate transfer from Z88 now ...\n\n", stdout);
  const Copy copy = copy_batch(file);
  // Closed before any error screen, so that the file holds what came while
  // the screen waits for its key; the screens keep their order.
  // Only a batch that reached its ESC Z with every byte stored replaces a
  // file of that name.
  const bool closed = close_output_file(copy.reached_end && copy.stored);
  if (!copy.reached_end) {
    // A new file keeps what came; the user must know the batch is incomplete.
    report_error(kBatchSaveLineEnded);
  }
  if (!copy.stored) report_error(kBatchSaveWriteFailed);
  if (!closed) report_error(kBatchSaveCloseFailed);
  return 0;
}
