#include "shell/main_menu.h"

#include <stdio.h>
#include <stdlib.h>

#include "catalog/catalog_batch_file.h"
#include "process/program.h"
#include "shell/console/console.h"
#include "shell/console/key_decoder.h"
#include "shell/console/program_end.h"
#include "shell/console/status_line.h"
#include "shell/errors/error_report.h"
#include "shell/options.h"
#include "transfer/capture_batch.h"
#include "transfer/capture_remote_print.h"
#include "transfer/receive_single_file.h"
#include "transfer/send_batch.h"
#include "transfer/send_single_file.h"

namespace {

// Each operation gets the state the menu keeps for the run.
int receive(TransferState& state, int mode) { return receive_single_file(state, mode); }
int send(TransferState& state, int mode) { return send_single_file(state, mode); }
int print_capture(TransferState&, int) { return capture_remote_print(); }
int batch_capture(TransferState& state, int) { return capture_batch(state); }
int batch_send(TransferState& state, int) { return send_batch(state); }
int catalog(TransferState&, int) { return catalog_batch_file(); }
int options(TransferState& state, int) { return options_menu(state); }

// The menu's keys, each once: what the screen shows for it and what it runs.
// The screen holds them row by row, a key's text padded to the next column
// unless it ends its row.
struct MenuEntry {
  int key;
  const char* label;
  /// Null for I, which does nothing, and for X, which ends the program.
  int (*operation)(TransferState& state, int argument);
  int argument;
  bool ends_row;
};

constexpr int kColumnWidth = 26;
constexpr int kExitKey = 'X';

constexpr MenuEntry kMenu[] = {
    {'A', "Z88 -> Host Text", receive, kTextMode, false},
    {'F', "Z88 -> Host Batch ", batch_capture, 0, true},
    {'B', "Host -> Z88 Text", send, kTextMode, false},
    {'G', "Host -> Z88 Batch ", batch_send, 0, true},
    {'C', "Z88 -> Host Binary", receive, kBinaryMode, false},
    {'H', "Catalog Batch File", catalog, 0, true},
    {'D', "Host -> Z88 Binary", send, kBinaryMode, false},
    {'I', "", nullptr, 0, true},
    {'E', "Z88 -> Host & Print", print_capture, 0, false},
    {'J', "Set options", options, 0, false},
    {kExitKey, "Exit Program", nullptr, 0, true},
};

}  // namespace

void show_main_menu() {
  clear_screen();
  fputs("Z88 Import/Export Support Program\n\n", stdout);
  for (const MenuEntry& entry : kMenu) {
    if (entry.ends_row) {
      printf("%c) %s\n", entry.key, entry.label);
    } else {
      printf("%c) %-*s", entry.key, kColumnWidth - 3, entry.label);
    }
  }
}

void main_menu() {
  TransferState state;
  state.seven_bit_link = 1;
  // The launcher describes the line it opened ("/dev/ttyUSB0, 9600 baud,
  // RTS/CTS"); the menu shows it until the first transfer.
  if (const char* line = getenv(kLineVariable); line != nullptr && *line != '\0') {
    set_menu_status({std::string("Line: ") + line});
  }
  for (;;) {
    show_main_menu();
    show_menu_status();
    int key = to_upper_key(wait_key());
    if (key == kExitKey) break;
    for (const MenuEntry& entry : kMenu) {
      if (entry.key == key && entry.operation != nullptr) {
        set_error_subject({});
        entry.operation(state, entry.argument);
        set_error_subject({});
        break;
      }
    }
  }
  clear_screen();
  end_program(0);
}
