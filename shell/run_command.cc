#include "shell/run_command.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <string_view>

#include "catalog/shown_name.h"
#include "console/console.h"
#include "console/status_line.h"
#include "errors/error_report.h"
#include "link/serial_link.h"
#include "process/process_start.h"
#include "process/program.h"
#include "transfer/capture_batch.h"
#include "transfer/capture_remote_print.h"
#include "transfer/receive_single_file.h"
#include "transfer/send_batch.h"
#include "transfer/send_single_file.h"
#include "transfer/transfer_mode.h"
#include "transfer/transfer_state.h"

namespace {

// Each error on a line of its own, over a progress line drawn in place.
// Its details may hold a name from the Z88, which is escaped as z88batch
// escapes names, so that no byte of it acts on a terminal or splits the
// line for a script reading it.
void report_failure(int code) {
  erase_status_line();
  write_error_line(code, shown_escaped(error_detail()));
}

TransferOutcome run_operation(const TransferCommand& command, TransferState& state) {
  const TransferRequest& request = command.request;
  const int mode = command.binary ? kBinaryMode : kTextMode;
  switch (command.kind) {
    case CommandKind::kReceive:
      return receive_single_file(state, mode, request);
    case CommandKind::kSend:
      return send_single_file(state, mode, request);
    case CommandKind::kBackup:
      return capture_batch(state, request);
    case CommandKind::kRestore:
      return send_batch(state, request);
    case CommandKind::kPrint:
      return capture_remote_print(request);
  }
  return {};
}

// The menu's words for the last transfer without their heading: "received
// NOTE.TXT, 12 bytes", the name escaped as in an error's details, on a
// terminal, a pipe or a file alike: the result is one line.
std::string result_line(const StatusForms& summary) {
  constexpr std::string_view kHeading = "Last transfer: ";
  std::string_view text = summary.front();
  if (text.starts_with(kHeading)) text.remove_prefix(kHeading.size());
  return shown_escaped(text);
}

// False, with errno set, when the line cannot reach standard output. A
// closed one refuses it as a full one does: the null device put in its
// place at the start would take it without a word.
bool write_result(const std::string& line) {
  if (standard_output_was_closed()) {
    errno = EBADF;
    return false;
  }
  return fputs(line.c_str(), stdout) != EOF && fflush(stdout) == 0;
}

}  // namespace

int finish_command(const TransferOutcome& outcome,
                   const std::function<bool(const std::string& line)>& write) {
  // Cancelled is no success: a script asked for a transfer and got none.
  if (!outcome.done() || outcome.summary.empty()) return kFailed;
  if (!write(result_line(outcome.summary) + "\n")) {
    fprintf(stderr, "z88ie: standard output: %s\n", strerror(errno));
    return kFailed;
  }
  return kSucceeded;
}

int run_transfer_command(const TransferCommand& command) {
  TransferState state;
  state.seven_bit_link = command.eight_bit ? 0 : 1;
  link_set_silence_limit(command.timeout_seconds);
  // What follows this transfer on the line is the next command's.
  link_read_without_read_ahead();
  draw_status_lines_on_standard_error();
  console_ignore_keys();
  set_error_reporter(report_failure);
  set_error_subject({});
  const TransferOutcome outcome = run_operation(command, state);
  erase_status_line();
  return finish_command(outcome, write_result);
}
