#include <stdio.h>
#include <unistd.h>

#include "console/console.h"
#include "console/error_screen.h"
#include "console/program_end.h"
#include "console/screen.h"
#include "errors/error_report.h"
#include "process/line_access.h"
#include "process/process_start.h"
#include "process/program.h"
#include "shell/command_line.h"
#include "shell/main_menu.h"
#include "shell/named_line.h"
#include "shell/run_command.h"
#include "wait/wait.h"

namespace {

// What is wrong with the line the program was given, or null: a closed
// descriptor is no line at all, which the program runs without.
const char* line_fault(LineAccess access) {
  switch (access) {
    case LineAccess::kReadOnly:
      return "open for reading only";
    case LineAccess::kWriteOnly:
      return "open for writing only";
    case LineAccess::kNeither:
      return "open for neither reading nor writing";
    case LineAccess::kClosed:
    case LineAccess::kReadWrite:
      break;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  start_process();
  if (const int status = take_line_arguments(&argc, &argv); status >= 0) return status;
  // Before the screen is touched: an argument refused leaves it as it was.
  const CommandLine command_line = handle_command_line(argc, argv, "z88ie " Z88IE_VERSION "\n");
  if (command_line.status >= 0) return command_line.status;
  // Looked at before the menu, so that a line that goes one way only is
  // named at once, not taken for a line that has ended at the first transfer.
  if (const char* fault = line_fault(line_access(kLineDescriptor))) {
    fprintf(stderr, "z88ie: the line on descriptor %d is %s\n", kLineDescriptor, fault);
    return 2;
  }
  // Without a line, no file the program opens may take the line's number:
  // the line must read as ended and refuse writes, as a closed one does.
  // /dev/null given open for writing would take every send without a word,
  // so it is put back as the program puts it in place of a closed line.
  if (is_null_device(kLineDescriptor)) close(kLineDescriptor);
  reserve_descriptor(kLineDescriptor);
  // A signal ends the program as its own end does, the terminal put back.
  install_signal_handling({end_program, console_suspend, console_resume});
  if (const int status = open_named_line(); status >= 0) {
    return status;
  }
  // A command writes one line of result and no screen: its errors go to
  // standard error, and nothing waits for a key.
  if (command_line.command)
    end_program(named_line_outcome(run_transfer_command(*command_line.command)));
  set_error_reporter(show_error_screen);
  route_screen_through_wait();
  main_menu();
}
