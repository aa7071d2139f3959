#include "transfer/send_batch.h"

#include <errno.h>
#include <stdio.h>
#include <sys/stat.h>

#include "codec/byte_source.h"
#include "codec/codec.h"
#include "codec/stream.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "errors/error_report.h"
#include "link/serial_link.h"
#include "transfer/batch_file_fault.h"
#include "transfer/failure_reason.h"
#include "transfer/input_file.h"
#include "transfer/line_writer.h"
#include "transfer/requested_file.h"
#include "transfer/transfer_status.h"
#include "transfer/transfer_watch.h"
#include "wait/wait.h"

namespace {

// What has gone of the batch so far: its bytes and the files begun.
struct SentFigures {
  long long bytes = 0;
  long long files = 0;
};

// Sends the batch file's bytes as they are stored, escaping only bytes above
// 0x7F on a 7-bit line, up to and including the Z of the first ESC Z. A file
// without one is sent whole. Returns false when the line failed.
bool send_stored_batch(FILE* file, int seven_bit_link, SentFigures& figures) {
  bool previous_was_esc = false;
  FileSource source(file, act_on_pending_signals);
  LineWriter line;
  for (int b = source.take(); b >= 0; b = source.take()) {
    const bool sent = seven_bit_link && b > 0x7F ? line.put_escaped(b) : line.put(b);
    if (!sent) return false;
    ++figures.bytes;
    if (previous_was_esc && b == START_OF_NAME) ++figures.files;
    if (previous_was_esc && b == END_OF_STREAM) break;
    previous_was_esc = b == ESC;
  }
  return line.flush();
}

}  // namespace

TransferOutcome send_batch(TransferState& state, const TransferRequest& request) {
  if (request.screens) {
    clear_screen();
    fputs("Batch File to send: ", screen_stream());
  }
  const char* const host_file_name = state.host_file_name;
  bool whole = true;
  if (!take_requested_file(request, state.host_file_name, &whole))
    return TransferOutcome::cancelled_by_user();
  TransferOutcome outcome;
  outcome.name = host_file_name;
  set_error_subject(host_file_name);
  FILE* file = whole ? open_input_file(host_file_name) : nullptr;
  if (!file) {
    outcome.fail(kBatchSendCannotOpen, whole ? file_failure_reason(errno) : name_too_long_reason());
    return outcome;
  }
  // Read whole before anything goes: what is sent cannot be taken back.
  const std::string fault = batch_file_fault(file);
  if (!fault.empty() && request.whole_batch_only) {
    outcome.fail(kBadBatchStructure, fault + "; nothing was sent");
    fclose(file);
    return outcome;
  }
  if (request.screens) {
    clear_screen();
    fputs("Set for import batch receive...\n\n", screen_stream());
  }
  struct stat status;
  const long long size = fstat(fileno(file), &status) == 0 ? status.st_size : 0;
  const int pause = request.wait_seconds >= 0 ? request.wait_seconds : kBatchSendPauseSeconds;
  const auto countdown = [&fault](int seconds_left, bool keys_taken) {
    return batch_countdown(seconds_left, keys_taken, fault);
  };
  if (pause_seconds(pause, countdown) == PauseEnd::kCancelled) {
    fclose(file);
    return TransferOutcome::cancelled_by_user();
  }
  SentFigures figures;
  TransferWatch watch;
  watch.show_progress(
      [&](double seconds) { return send_progress(host_file_name, figures.bytes, size, seconds); });
  const bool sent = send_stored_batch(file, state.seven_bit_link, figures);
  watch.finish_progress();
  outcome.files = figures.files;
  outcome.bytes = figures.bytes;
  if (sent) {
    outcome.summary = batch_send_summary(figures.files, figures.bytes, host_file_name);
  } else {
    outcome.fail(kBatchSendWriteFailed, link_failure());
  }
  fclose(file);
  return outcome;
}
