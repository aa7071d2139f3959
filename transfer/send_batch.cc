#include "transfer/send_batch.h"

#include <stdio.h>

#include "link/byte_source.h"
#include "link/codec.h"
#include "link/serial_link.h"
#include "link/stream.h"
#include "shell/clock.h"
#include "shell/console.h"
#include "shell/error_report.h"
#include "shell/wait.h"
#include "transfer/input_file.h"
#include "transfer/transfer_mode.h"

namespace {

// Time for the user to set the Z88 to receive a batch.
constexpr int kPauseSeconds = 5;

// Sends the batch file's bytes as they are stored, escaping only bytes above
// 0x7F on a 7-bit line, up to and including the Z of the first ESC Z. A file
// without one is sent whole. Returns false when the line failed.
bool send_stored_batch(FILE* file) {
  bool previous_was_esc = false;
  FileSource source(file, act_on_pending_signals);
  for (int b = source.take(); b >= 0; b = source.take()) {
    const int sent = seven_bit_link && b > 0x7F ? send_escaped_byte(b) : link_put(b);
    if (sent < 0) return false;
    if (previous_was_esc && b == END_OF_STREAM) break;
    previous_was_esc = b == ESC;
  }
  return true;
}

}  // namespace

int send_batch() {
  clear_screen();
  fputs("Batch File to send: ", stdout);
  const bool whole = read_word(host_file_name);
  FILE* file = whole ? open_input_file(host_file_name) : nullptr;
  if (!file) {
    report_error(kBatchSendCannotOpen);
    return 0;
  }
  clear_screen();
  fputs("Set for import batch receive...\n\n", stdout);
  pause_seconds(kPauseSeconds);
  if (!send_stored_batch(file)) report_error(kBatchSendWriteFailed);
  fclose(file);
  return 0;
}
