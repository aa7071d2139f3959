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
    report_error(kOutputCannotOpen);
    return -1;
  }
  // A failed write does not stop the reading: the rest of the file is taken
  // from the line, so that it stays in step with the Z88, and the failure is
  // reported once at the end.
  bool stored = true;
  const int c = decode_data(line, [&](int value) {
    if (!store_received_value(value, mode, file)) stored = false;
  });
  // Data that end at ESC E or ESC Z are the whole file; only a whole file
  // with every byte stored replaces one the user had.
  const bool line_ended = c == END_OF_FILE && line.ended();
  const bool whole = !line_ended && (c == END_OF_FILE || c == END_OF_BATCH);
  if (!close_output_file(whole && stored)) stored = false;
  if (line_ended) report_error(kReceiveLineEnded);
  if (!stored) report_error(kOutputWriteFailed);
  return c;
}
