#include "shell/main_menu.h"

#include <stdio.h>
#include <stdlib.h>

#include "catalog/catalog_batch_file.h"
#include "process/program.h"
#include "shell/console/console.h"
#include "shell/errors/error_report.h"
#include "shell/console/key_decoder.h"
#include "shell/options.h"
#include "shell/console/program_end.h"
#include "shell/console/status_line.h"
#include "transfer/capture_batch.h"
#include "transfer/capture_remote_print.h"
#include "transfer/receive_single_file.h"
#include "transfer/send_batch.h"
#include "transfer/send_single_file.h"

namespace {

struct Binding {
  int key;
  int (*operation)(int argument);
  int argument;
};

int receive(int mode) { return receive_single_file(mode); }
int send(int mode) { return send_single_file(mode); }
int print_capture(int) { return capture_remote_print(); }
int batch_capture(int) { return capture_batch(); }
int batch_send(int) { return send_batch(); }
int catalog(int) { return catalog_batch_file(); }
int options(int) { return options_menu(); }

const Binding kBindings[] = {
    {'A', receive, kTextMode}, {'B', send, kTextMode},  {'C', receive, kBinaryMode},
    {'D', send, kBinaryMode},  {'E', print_capture, 0}, {'F', batch_capture, 0},
    {'G', batch_send, 0},      {'H', catalog, 0},       {'J', options, 0},
};

}  // namespace

void show_main_menu() {
  clear_screen();
  fputs("Z88 Import/Export Support Program\n\n", stdout);
  fputs("A) Z88 -> Host Text       ", stdout);
  fputs("F) Z88 -> Host Batch \n", stdout);
  fputs("B) Host -> Z88 Text       ", stdout);
  fputs("G) Host -> Z88 Batch \n", stdout);
  fputs("C) Z88 -> Host Binary     ", stdout);
  fputs("H) Catalog Batch File\n", stdout);
  fputs("D) Host -> Z88 Binary     ", stdout);
  fputs("I) \n", stdout);
  fputs("E) Z88 -> Host & Print    ", stdout);
  fputs("J) Set options            ", stdout);
  fputs("X) Exit Program\n", stdout);
}

void main_menu() {
  seven_bit_link = 1;
  // The launcher describes the line it opened ("/dev/ttyUSB0, 9600 baud,
  // RTS/CTS"); the menu shows it until the first transfer.
  if (const char* line = getenv(kLineVariable); line != nullptr && *line != '\0') {
    set_menu_status({std::string("Line: ") + line});
  }
  for (;;) {
    show_main_menu();
    show_menu_status();
    int key = to_upper_key(wait_key());
    if (key == 'X') break;
    for (const Binding& binding : kBindings) {
      if (binding.key == key) {
        set_error_subject({});
        binding.operation(binding.argument);
        set_error_subject({});
        break;
      }
    }
  }
  clear_screen();
  end_program(0);
}
