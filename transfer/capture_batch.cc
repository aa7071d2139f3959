#include "transfer/capture_batch.h"

#include <errno.h>
#include <stdio.h>

#include <string>

#include "link/codec/byte_source.h"
#include "link/codec/stream.h"
#include "link/codec/stream_check.h"
#include "link/serial_link.h"
#include "shell/console/console.h"
#include "shell/console/progress.h"
#include "shell/console/screen.h"
#include "shell/console/status_line.h"
#include "shell/errors/error_report.h"
#include "transfer/failure_reason.h"
#include "transfer/output_file.h"
#include "transfer/requested_file.h"
#include "transfer/rest_of_send.h"
#include "transfer/transfer_status.h"

namespace {

// A damaged capture never takes the place of a batch file already there: it
// is kept beside it under this name's end, for `z88batch extract` to take
// its good entries out.
constexpr const char* kDamagedSuffix = ".damaged";

// How the reading of the batch ended, and whether every byte was stored.
struct Copy {
  bool reached_end;  // the unit ESC Z came; otherwise the line ended
  bool stored;
};

// What has come of the batch so far, for its progress and its summary: the
// files begun (an ESC N each), the name of the last one as its header gave
// it, and the bytes stored.
struct BatchFigures {
  long long files = 0;
  std::string name;
  bool in_name = false;
  long long bytes = 0;
  int write_errno = 0;  // why the write that failed failed

  // Takes a unit that was stored: a plain byte, or ESC and its partner.
  void take(int c, int partner) {
    if (c != ESC) {
      ++bytes;
      if (in_name && name.size() < kNameBufferSize - 1) name += static_cast<char>(c);
      return;
    }
    bytes += 2;
    in_name = partner == START_OF_NAME;
    if (in_name) {
      ++files;
      name.clear();
    }
  }
};

// Copies the line to `file` in units of one byte, or ESC with the byte after
// it, up to and including the unit ESC Z. Nothing is read past that Z, so
// whatever follows stays on the line for the next operation. A unit is read
// whole before it is written, so that after a failed write the rest of the
// batch is read from a unit's edge and dropped, up to its ESC Z. What is
// stored is read strictly by `check` too.
Copy copy_batch(FILE* file, BatchFigures& figures, StreamCheck& check) {
  for (;;) {
    const int c = link_get();
    if (c < 0) return {false, true};
    const int partner = c == ESC ? link_get() : 0;
    bool stored = putc(c, file) != EOF;
    if (c == ESC && partner >= 0 && stored) stored = putc(partner, file) != EOF;
    if (!stored) figures.write_errno = errno;
    if (partner < 0) return {false, stored};
    if (stored) figures.take(c, partner);
    if (stored) {
      const unsigned char unit[2] = {static_cast<unsigned char>(c),
                                     static_cast<unsigned char>(partner)};
      check.feed(unit, c == ESC ? 2 : 1);
    }
    if (c == ESC && partner == END_OF_STREAM) return {true, stored};
    if (!stored) {
      LineSource line;
      return {discard_rest_of_send(line, RestOfSend::kBatch), false};
    }
  }
}

}  // namespace

int capture_batch(TransferState& state, const TransferRequest& request) {
  if (request.screens) {
    clear_screen();
    fputs("Batch Save File : ", screen_stream());
  }
  const char* const host_file_name = state.host_file_name;
  bool whole = true;
  if (!take_requested_file(request, state.host_file_name, &whole)) return 0;
  set_error_subject(host_file_name);
  OutputFile output;
  FILE* file = whole ? output.open(host_file_name) : nullptr;
  if (!file) {
    report_error(kBatchSaveCannotOpen, whole ? file_failure_reason(errno) : name_too_long_reason());
    return 0;
  }
  if (request.screens) {
    clear_screen();
    fputs("Initiate transfer from Z88 now ...\n\n", screen_stream());
  }
  BatchFigures figures;
  ProgressLine progress(
      [&](double) { return capture_progress(figures.files, figures.name, figures.bytes); });
  // Esc before the Z88 starts to send leads back to the menu, and the file
  // made for the batch goes.
  if (!link_wait_unless_escape()) {
    output.discard();
    return 0;
  }
  StreamCheck check;
  const Copy copy = copy_batch(file, figures, check);
  progress.finish();
  // Closed before any error screen, so that the file holds what came while
  // the screen waits for its key; the screens keep their order.
  // Only a batch that reached its ESC Z with every byte stored, and that
  // breaks none of the stream's rules, replaces a file of that name.
  const bool damaged = copy.reached_end && copy.stored && check.damaged();
  std::string stored_as;
  const bool closed = damaged ? output.close_beside(kDamagedSuffix, stored_as)
                              : output.close(copy.reached_end && copy.stored);
  const int close_errno = errno;
  if (!copy.reached_end) {
    // A new file keeps what came; the user must know the batch is incomplete.
    report_error(kBatchSaveLineEnded, link_failure());
  }
  if (!copy.stored) report_error(kBatchSaveWriteFailed, file_failure_reason(figures.write_errno));
  if (damaged) {
    // The details name the file the capture is in, and its first damage.
    set_error_subject(closed ? stored_as : host_file_name);
    report_error(kBatchSaveDamaged, check.damage().described());
    set_error_subject(host_file_name);
  }
  if (!closed) report_error(kBatchSaveCloseFailed, file_failure_reason(close_errno));
  if (copy.reached_end && copy.stored && closed && !damaged) {
    set_menu_status(capture_summary(figures.files, figures.bytes, host_file_name));
  }
  return 0;
}
