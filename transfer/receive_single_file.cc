#include "transfer/receive_single_file.h"

#include <stdio.h>

#include "link/byte_source.h"
#include "link/codec.h"
#include "link/serial_link.h"
#include "link/stream.h"
#include "shell/console.h"
#include "shell/error_report.h"
#include "transfer/output_file.h"
#include "transfer/received_data.h"
#include "transfer/received_file.h"
#include "transfer/rest_of_send.h"

int wait_for_header() {
  int c;
  do {
    c = link_get();
    if (c < 0) {
      report_error(kSyncFailed);
      return -1;
    }
  } while (c != ESC);
  if (link_get() != START_OF_NAME) {
    report_error(kBadNameHeader);
    return -1;
  }
  return 0;
}

int receive_single_file(int mode) {
  clear_screen();
  fputs(
      mode == kTextMode ? "\nZ88 -> Host text file transfer" : "\nZ88 -> Host binary file transfer",
      stdout);
  fputs("\n\nGo into Import/Export and send file (single)\n", stdout);
  if (wait_for_header() < 0) return -1;
  // The line remembers whether it has ended: the decoder gives -1 both for
  // ESC E and for a line that went dead, and only the second loses data.
  LineSource line;
  read_header_name(line);
  if (line.get() != START_OF_DATA) {
    report_error(kBadFileHeader);
    return -1;
  }
  FILE* file = create_received_file(host_file_name);
  if (!file) {
    // The Z88 sends the file all the same: it is read to its end and let go,
    // so that the next receive starts at the file after it rather than
    // taking each escape left in this one's data for a bad header.
    if (!discard_rest_of_send(line, RestOfSend::kFile)) report_error(kReceiveLineEnded);
    report_error(kOutputCannotOpen);
    return -1;
  }
  // A failed write ends the storing; the rest of the file is still taken
  // from the line, so that it stays in step with the Z88, and the failure is
  // reported once at the end.
  int c = decode_data(line, [&](int value) { return store_received_value(value, mode, file); });
  const bool stored = c != DATA_REFUSED;
  // Data that end at ESC E or ESC Z are the whole file; only a whole file
  // with every byte stored replaces one the user had.
  bool line_ended = c == END_OF_FILE && line.ended();
  const bool whole = !line_ended && (c == END_OF_FILE || c == END_OF_BATCH);
  // Closed before the rest is read, so that a new file holds what was
  // stored while the Z88 goes on sending.
  const bool closed = close_output_file(whole && stored);
  if (!stored) {
    line_ended = !discard_rest_of_send(line, RestOfSend::kFile);
    c = END_OF_FILE;
  }
  if (line_ended) report_error(kReceiveLineEnded);
  if (!stored || !closed) report_error(kOutputWriteFailed);
  return c;
}
