#include "process/process_start.h"
#include "process/program.h"
#include "shell/error_report.h"
#include "shell/error_screen.h"
#include "shell/main_menu.h"
#include "shell/screen.h"
#include "shell/wait.h"

int main() {
  start_process();
  // Without a line, no file the program opens may take the line's number:
  // the line must read as ended and refuse writes, as a closed one does.
  reserve_descriptor(kLineDescriptor);
  install_signal_handling();
  set_error_reporter(show_error_screen);
  route_screen_through_wait();
  main_menu();
}
