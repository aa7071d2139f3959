#include "transfer/capture_batch.h"

#include <errno.h>
#include <stdio.h>

#include <string>

#include "link/serial_link.h"
#include "link/stream.h"
#include "shell/console.h"
#include "shell/error_report.h"
#include "shell/progress.h"
#include "shell/status_line.h"
#include "transfer/failure_reason.h"
#include "transfer/output_file.h"
#include "transfer/transfer_status.h"

namespace {

enum class Ending { kEndOfBatch, kLineEnded, kWriteFailed };

// What has come of the batch so far, for its progress and its summary: the
// files begun (an ESC N each), the name of the last one as its header gave
// it, and the bytes stored.
struct BatchFigures {
  long long files = 0;
  std::string name;
  bool in_name = false;
  long long bytes = 0;

  void take_plain(int c) {
    if (in_name && name.size() < kNameBufferSize - 1) name += static_cast<char>(c);
  }
  void take_escape(int partner) {
    in_name = partner == START_OF_NAME;
    if (in_name) {
      ++files;
      name.clear();
    }
  }
};

// Copies the line to `file` in units of one byte, or ESC with the byte after
// it, up to and including the unit ESC Z. Nothing is read past that Z, so
// whatever follows stays on the line for the next operation.
Ending copy_batch(FILE* file, BatchFigures& figures) {
  for (;;) {
    const int c = link_get();
    if (c < 0) return Ending::kLineEnded;
    if (putc(c, file) == EOF) return Ending::kWriteFailed;
    ++figures.bytes;
    if (c != ESC) {
      figures.take_plain(c);
      continue;
    }
    const int partner = link_get();
    if (partner < 0) return Ending::kLineEnded;
    if (putc(partner, file) == EOF) return Ending::kWriteFailed;
    ++figures.bytes;
    figures.take_escape(partner);
    if (partner == END_OF_STREAM) return Ending::kEndOfBatch;
  }
}

}  // namespace

int capture_batch() {
  clear_screen();
  fputs("Batch Save File : ", stdout);
  const bool whole = read_word(host_file_name);
  if (asks_way_back(host_file_name)) return 0;
  set_error_subject(host_file_name);
  FILE* file = whole ? open_output_file(host_file_name) : nullptr;
  if (!file) {
    report_error(kBatchSaveCannotOpen, whole ? file_failure_reason(errno) : name_too_long_reason());
    return 0;
  }
  clear_screen();
  fputs("Initiate transfer from Z88 now ...\n\n", stdout);
  BatchFigures figures;
  ProgressLine progress(
      [&](double) { return capture_progress(figures.files, figures.name, figures.bytes); });
  const Ending ending = copy_batch(file, figures);
  const int write_errno = errno;
  progress.finish();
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
  if (ending == Ending::kEndOfBatch && closed) {
    set_menu_status(capture_summary(figures.files, figures.bytes, host_file_name));
  }
  return 0;
}
