#include <fcntl.h>

#include "link/line_descriptor.h"
#include "link/serial_link.h"
#include "process/process_start.h"
#include "shell/command_line.h"
#include "shell/main_menu.h"
#include "shell/screen.h"
#include "shell/wait.h"

int main(int argc, char** argv) {
  start_process();
  // Before the screen is touched: an argument refused leaves it as it was.
  const int status = handle_command_line(argc, argv, "z88ie " Z88IE_VERSION "\n");
  if (status >= 0) return status;
  // Without a line, no file the program opens may take the line's number:
  // the line must read as ended and refuse writes, as a closed one does.
  if (fcntl(kLineDescriptor, F_GETFD) < 0) link_note_no_line();
  reserve_descriptor(kLineDescriptor);
  install_signal_handling();
  route_screen_through_wait();
  main_menu();
}
