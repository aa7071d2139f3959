#include "transfer/capture_remote_print.h"

#include <stdio.h>

#include "link/serial_link.h"
#include "link/stream.h"
#include "shell/console.h"
#include "shell/error_report.h"

namespace {

constexpr const char* kPrintFileName = "z88print.prn";

// The capture file and whether a byte has failed to reach it. After the
// first failure nothing more is written, so the file holds a clean prefix.
struct PrintFile {
  FILE* file;
  bool write_failed = false;

  void put(int byte) {
    if (write_failed) return;
    if (fputc(byte, file) == EOF) write_failed = true;
  }

  // Closes the file and reports what went wrong with it. A failed write,
  // found on the way or when the buffer is flushed, is reported once as 603;
  // the close that follows it fails for the same reason and is not reported
  // again. Returns 0 when every byte reached the file and it closed.
  int close() {
    if (!write_failed && fflush(file) != 0) write_failed = true;
    bool closed = fclose(file) == 0;
    if (write_failed) {
      report_error(603);
      return -1;
    }
    if (!closed) {
      report_error(602);
      return -1;
    }
    return 0;
  }
};

}  // namespace

int capture_remote_print() {
  // Created before the screen changes, so a failure shows straight away.
  FILE* file = fopen(kPrintFileName, "wb");
  if (!file) {
    report_error(600);
    return -1;
  }
  clear_screen();
  fputs("\nZ88 Remote Print", stdout);
  fputs("\n\nSend <ESC><ESC> to exit\n", stdout);

  // A write failure does not stop the reading: the Z88 is let finish its
  // printout rather than left blocked on the line.
  PrintFile print{file};
  bool line_ended = false;
  for (;;) {
    int c = link_get();
    if (c < 0) {
      line_ended = true;
      break;
    }
    if (c != ESC) {
      print.put(c);
      continue;
    }
    int d = link_get();
    if (d < 0) {
      line_ended = true;
      break;
    }
    if (d == ESC) break;
    print.put(ESC);
    print.put(d);
  }

  if (line_ended) report_error(601);
  int status = print.close();
  return line_ended ? -1 : status;
}
