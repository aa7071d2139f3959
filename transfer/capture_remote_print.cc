#include "transfer/capture_remote_print.h"

#include <errno.h>
#include <stdio.h>

#include <string>

#include "codec/byte_source.h"
#include "codec/stream.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "errors/error_report.h"
#include "link/serial_link.h"
#include "transfer/failure_reason.h"
#include "transfer/output_file.h"
#include "transfer/rest_of_send.h"
#include "transfer/silence.h"
#include "transfer/transfer_status.h"
#include "transfer/transfer_watch.h"

namespace {

constexpr char kPrintFileName[] = "z88print.prn";

// The capture file and whether a byte has failed to reach it. After the
// first failure nothing more is written, so the file holds a clean prefix.
struct PrintFile {
  OutputFile& output;
  FILE* file;
  bool write_failed = false;
  int failure_errno = 0;  // why the first write or the close failed
  long long stored = 0;   // the bytes written so far
  bool began = false;     // a byte came that the Z88 sends only when it prints

  void put(int byte) {
    if (!is_idle_byte(byte)) began = true;
    if (write_failed) return;
    if (fputc(byte, file) == EOF) {
      fail();
    } else {
      ++stored;
    }
  }

  void fail() {
    write_failed = true;
    failure_errno = errno;
  }

  // Closes the file and gives the error to report for it, or 0. A failed
  // write, found on the way or when the buffer is flushed, is 603; the close
  // that follows it fails for the same reason, so it is not 602 as well.
  // Only a capture that `completed` with every byte stored replaces an
  // earlier z88print.prn.
  int close(bool completed) {
    if (!write_failed && fflush(file) != 0) fail();
    bool closed = output.close(completed && !write_failed);
    if (write_failed) return kPrintWriteFailed;
    if (!closed) failure_errno = errno;
    return closed ? 0 : kPrintCloseFailed;
  }
};

}  // namespace

TransferOutcome capture_remote_print(const TransferRequest& request) {
  const std::string name = request.file.empty() ? kPrintFileName : request.file;
  TransferOutcome outcome;
  outcome.name = name;
  // Created before the screen changes, so a failure shows straight away.
  set_error_subject(name);
  OutputFile output;
  FILE* file = output.open(name.c_str());
  if (!file) {
    outcome.fail(kPrintCannotOpen, file_failure_reason(errno));
    return outcome;
  }
  if (request.screens) {
    clear_screen();
    fputs("\nZ88 Remote Print", screen_stream());
    fputs("\n\nSend <ESC><ESC> to exit\n", screen_stream());
  }

  // A write failure does not stop the reading: the Z88 is let finish its
  // printout rather than left blocked on the line, the rest of it read and
  // dropped from the edge of the unit that failed.
  PrintFile print{output, file};
  TransferWatch watch;
  watch.show_progress([&](double) { return print_progress(print.stored); });
  // Esc before the Z88 starts to print leads back to the menu, and the
  // file made for the printout goes. The printout begins at its first byte
  // that the Z88 also sends outside a printout; those before it (XON, the
  // power-up's) are stored all the same once it does, as every byte is.
  if (!link_wait_unless_escape([](int c) { return !sent_outside_files(c); })) {
    output.discard();
    return TransferOutcome::cancelled_by_user();
  }
  bool line_ended = false;
  for (;;) {
    int c = link_get();
    if (c < 0) {
      line_ended = true;
      break;
    }
    if (c != ESC) {
      print.put(c);
    } else {
      int d = link_get();
      if (d < 0) {
        line_ended = true;
        break;
      }
      if (d == ESC) break;
      print.put(ESC);
      print.put(d);
    }
    if (print.write_failed) {
      LineSource line;
      line_ended = !discard_rest_of_send(line, RestOfSend::kPrintout);
      break;
    }
  }

  // The file is closed before any error screen, so that it is complete
  // while the screen waits for a key.
  watch.finish_progress();
  if (line_ended && nothing_came(print.began)) {
    // Nothing was printed: no file stands for the printout.
    output.discard();
    report_nothing_received(outcome);
    return outcome;
  }
  int file_error = print.close(!line_ended);
  outcome.bytes = print.stored;
  if (line_ended) outcome.fail(kPrintLineEnded, link_failure());
  if (file_error != 0) outcome.fail(file_error, file_failure_reason(print.failure_errno));
  if (!outcome.failed()) outcome.summary = print_summary(print.stored, name);
  return outcome;
}
