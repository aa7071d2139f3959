#include "transfer/receive_single_file.h"

#include <errno.h>
#include <stdio.h>

#include <string>

#include "codec/byte_source.h"
#include "codec/codec.h"
#include "codec/stream.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "errors/error_report.h"
#include "link/serial_link.h"
#include "platform/file_names.h"
#include "transfer/failure_reason.h"
#include "transfer/output_file.h"
#include "transfer/received_data.h"
#include "transfer/received_file.h"
#include "transfer/rest_of_send.h"
#include "transfer/silence.h"
#include "transfer/transfer_status.h"
#include "transfer/transfer_watch.h"

bool wait_for_header(TransferOutcome& outcome) {
  int c;
  bool began = false;
  do {
    c = link_get();
    if (c < 0) {
      if (nothing_came(began)) {
        report_nothing_received(outcome);
      } else {
        outcome.fail(kSyncFailed, link_failure());
      }
      return false;
    }
    if (!is_idle_byte(c)) began = true;
  } while (c != ESC);
  if (const int after = link_get(); after != START_OF_NAME) {
    outcome.fail(kBadNameHeader,
                 after < 0 ? link_failure() : "ESC followed by " + shown_byte(after) + ", not N");
    return false;
  }
  return true;
}

TransferOutcome receive_single_file(TransferState& state, int mode,
                                    const TransferRequest& request) {
  if (request.screens) {
    clear_screen();
    fputs(mode == kTextMode ? "\nZ88 -> Host text file transfer"
                            : "\nZ88 -> Host binary file transfer",
          screen_stream());
    fputs("\n\nGo into Import/Export and send file (single)\n", screen_stream());
  }
  // Esc before the Z88 starts to send leads back to the menu: the bytes
  // before the first ESC (XON, line noise) are skipped in any case.
  TransferWatch watch;
  if (!link_wait_unless_escape([](int c) { return c == ESC; })) {
    return TransferOutcome::cancelled_by_user();
  }
  TransferOutcome outcome;
  if (!wait_for_header(outcome)) return outcome;
  // The line remembers whether it has ended: the decoder gives -1 both for
  // ESC E and for a line that went dead, and only the second loses data.
  LineSource line;
  read_header_name(line, state);
  if (line.get() != START_OF_DATA) {
    outcome.fail(kBadFileHeader,
                 line.ended() ? link_failure() : "the name is not followed by ESC F");
    return outcome;
  }
  outcome.name = state.host_file_name;
  set_error_subject(state.host_file_name);
  OutputFile output;
  // The name is the Z88's to choose: one the host's file system would take
  // for another (a device such as CON, a path through a backslash or a
  // drive on Windows) is refused, never opened.
  const std::string refused = name_the_system_refuses(state.host_file_name);
  FILE* file = refused.empty()
                   ? create_received_file(output, state.host_file_name, !request.no_clobber)
                   : nullptr;
  if (!file) {
    const int open_errno = errno;
    // The Z88 sends the file all the same: it is read to its end and let go,
    // so that the next receive starts at the file after it rather than
    // taking each escape left in this one's data for a bad header.
    if (!discard_rest_of_send(line, RestOfSend::kFile)) {
      outcome.fail(kReceiveLineEnded, link_failure());
    }
    outcome.fail(kOutputCannotOpen, refused.empty() ? file_failure_reason(open_errno) : refused);
    return outcome;
  }
  // A failed write ends the storing; the rest of the file is still taken
  // from the line, so that it stays in step with the Z88, and the failure is
  // reported once at the end.
  int write_errno = 0;
  long long received = 0;
  watch.show_progress(
      [&](double seconds) { return receive_progress(state.header_name, received, seconds); });
  int c = decode_data(line, [&](int value) {
    ++received;
    if (store_received_value(value, mode, file, request.lf_line_ends)) return true;
    write_errno = errno;
    return false;
  });
  watch.finish_progress();
  const bool stored = c != DATA_REFUSED;
  // ESC B with digits that are no hexadecimal digits can decode to any
  // negative value; END_OF_FILE, END_OF_BATCH and BAD_ESCAPE each say
  // something else, and only BAD_ESCAPE has been reported.
  const bool malformed =
      stored && c < 0 && c != END_OF_FILE && c != END_OF_BATCH && c != BAD_ESCAPE;
  const long long host_bytes = ftello(file);
  // Data that end at ESC E or ESC Z are the whole file; only a whole file
  // with every byte stored replaces one the user had.
  bool line_ended = c == END_OF_FILE && line.ended();
  const bool whole = !line_ended && (c == END_OF_FILE || c == END_OF_BATCH);
  // Closed before the rest is read, so that a new file holds what was
  // stored while the Z88 goes on sending.
  const bool closed = output.close(whole && stored);
  if (stored && !closed) write_errno = errno;
  if (!stored || malformed) {
    // The Z88 goes on to the file's end: it is read and let go, so that the
    // next receive starts at what follows.
    line_ended = !discard_rest_of_send(line, RestOfSend::kFile);
    c = END_OF_FILE;
  }
  // The decoder has reported a bad escape itself, with what followed ESC.
  if (c == BAD_ESCAPE) outcome.failed_with(kBadBatchStructure);
  if (malformed) {
    outcome.fail(kBadBatchStructure, "the data hold ESC B not followed by two hex digits");
  }
  if (line_ended) outcome.fail(kReceiveLineEnded, link_failure());
  if (!stored || !closed) outcome.fail(kOutputWriteFailed, file_failure_reason(write_errno));
  outcome.files = 1;
  outcome.bytes = host_bytes;
  if (whole && stored && closed && !outcome.failed()) {
    outcome.summary = received_summary(state.host_file_name, host_bytes);
  } else if (!outcome.failed()) {
    // No whole file stored is never done, whatever the reports said.
    outcome.kind = TransferOutcome::Kind::kFailure;
  }
  return outcome;
}
