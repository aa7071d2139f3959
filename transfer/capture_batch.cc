#include "transfer/capture_batch.h"

#include <errno.h>
#include <stdio.h>

#include "link/serial_link.h"
#include "link/stream.h"
#include "shell/console.h"
#include "shell/error_report.h"
#include "transfer/failure_reason.h"
#include "transfer/output_file.h"

namespace {

enum class Ending { kEndOfBatch, kLineEnded, kWriteFailed };

// Copies the line to `file` in units of one byte, or ESC with the byte after
// it, up to and including the unit ESC Z. Nothing is read past that Z, so
// whatever follows stays on the line for the next operation.
Ending copy_batch(FILE* file) {
  for (;;) {
    const int c = link_get();
    if (c < 0) return Ending::kLineEnded;
    if (putc(c, file) == EOF) return Ending::kWriteFailed;
    if (c != ESC) continue;
    const int partner = link_get();
    if (partner < 0) return Ending::kLineEnded;
    if (putc(partner, file) == EOF) return Ending::kWriteFailed;
    if (partner == END_OF_STREAM) return Ending::kEndOfBatch;
  }
}

}  // namespace

int capture_batch() {
  clear_screen();
  fputs("Batch Save File : ", stdout);
  const bool whole = read_word(host_file_name);
  set_error_subject(host_file_name);
  FILE* file = whole ? open_output_file(host_file_name) : nullptr;
  if (!file) {
    report_error(kBatchSaveCannotOpen, whole ? file_failure_reason(errno) : name_too_long_reason());
    return 0;
  }
  clear_screen();
  fputs("Initiate transfer from Z88 now ...\n\n", stdout);
  const Ending ending = copy_batch(file);
  const int write_errno = errno;
  // Closed before any error screen, so that the file holds what came while
  // the screen waits for its key; the screens keep their order.
  // Only a batch that reached its ESC Z replaces a file of that name.
  const bool closed = close_output_file(ending == Ending::kEndOfBatch);
  const int close_errno = errno;
  if (ending == Ending::kLineEnded) {
    // A new file keeps what came; the user must know the batch is incomplete.
    report_error(kBatchSaveLineEnded, link_failure());
  } else if (ending == Ending::kWriteFailed) {
    report_error(kBatchSaveWriteFailed, file_failure_reason(write_errno));
  }
  if (!closed) report_error(kBatchSaveCloseFailed, file_failure_reason(close_errno));
  return 0;
}
