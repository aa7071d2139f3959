#include "transfer/receive_single_file.h"

#include <errno.h>
#include <stdio.h>

#include "codec/byte_source.h"
#include "codec/codec.h"
#include "codec/stream.h"
#include "console/console.h"
#include "console/status_line.h"
#include "errors/error_report.h"
#include "link/serial_link.h"
#include "transfer/failure_reason.h"
#include "transfer/output_file.h"
#include "transfer/received_data.h"
#include "transfer/received_file.h"
#include "transfer/rest_of_send.h"
#include "transfer/silence.h"
#include "transfer/transfer_status.h"
#include "transfer/transfer_watch.h"

int wait_for_header() {
  int c;
  bool began = false;
  do {
    c = link_get();
    if (c < 0) {
      if (nothing_came(began)) {
        report_nothing_received();
      } else {
        report_error(kSyncFailed, link_failure());
      }
      return -1;
    }
    if (!is_idle_byte(c)) began = true;
  } while (c != ESC);
  if (const int after = link_get(); after != START_OF_NAME) {
    report_error(kBadNameHeader,
                 after < 0 ? link_failure() : "ESC followed by " + shown_byte(after) + ", not N");
    return -1;
  }
  return 0;
}

int receive_single_file(TransferState& state, int mode, const TransferRequest& request) {
  if (request.screens) {
    clear_screen();
    fputs(mode == kTextMode ? "\nZ88 -> Host text file transfer"
                            : "\nZ88 -> Host binary file transfer",
          stdout);
    fputs("\n\nGo into Import/Export and send file (single)\n", stdout);
  }
  // Esc before the Z88 starts to send leads back to the menu: the bytes
  // before the first ESC (XON, line noise) are skipped in any case.
  TransferWatch watch;
  if (!link_wait_unless_escape([](int c) { return c == ESC; })) return 0;
  if (wait_for_header() < 0) return -1;
  // The line remembers whether it has ended: the decoder gives -1 both for
  // ESC E and for a line that went dead, and only the second loses data.
  LineSource line;
  read_header_name(line, state);
  if (line.get() != START_OF_DATA) {
    report_error(kBadFileHeader,
                 line.ended() ? link_failure() : "the name is not followed by ESC F");
    return -1;
  }
  set_error_subject(state.host_file_name);
  OutputFile output;
  FILE* file = create_received_file(output, state.host_file_name, !request.no_clobber);
  if (!file) {
    const int open_errno = errno;
    // The Z88 sends the file all the same: it is read to its end and let go,
    // so that the next receive starts at the file after it rather than
    // taking each escape left in this one's data for a bad header.
    if (!discard_rest_of_send(line, RestOfSend::kFile)) {
      report_error(kReceiveLineEnded, link_failure());
    }
    report_error(kOutputCannotOpen, file_failure_reason(open_errno));
    return -1;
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
  if (malformed) {
    report_error(kBadBatchStructure, "the data hold ESC B not followed by two hex digits");
  }
  if (line_ended) report_error(kReceiveLineEnded, link_failure());
  if (!stored || !closed) report_error(kOutputWriteFailed, file_failure_reason(write_errno));
  if (whole && stored && closed)
    set_menu_status(received_summary(state.host_file_name, host_bytes));
  return c;
}
