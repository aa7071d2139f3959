#include "shell/main_menu.h"

#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "catalog/catalog_batch_file.h"
#include "console/console.h"
#include "console/key_decoder.h"
#include "console/program_end.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "errors/error_report.h"
#include "link/serial_link.h"
#include "process/program.h"
#include "shell/named_line.h"
#include "shell/options.h"
#include "transfer/capture_batch.h"
#include "transfer/capture_remote_print.h"
#include "transfer/receive_single_file.h"
#include "transfer/send_batch.h"
#include "transfer/send_single_file.h"
#include "transfer/transfer_outcome.h"

namespace {

// Each operation gets the state the menu keeps for the run, and says what
// it did. The catalog and the option screen move nothing, so they leave
// the menu's status line as it was.
TransferOutcome receive(TransferState& state, int mode) { return receive_single_file(state, mode); }
TransferOutcome send(TransferState& state, int mode) { return send_single_file(state, mode); }
TransferOutcome print_capture(TransferState&, int) { return capture_remote_print(); }
TransferOutcome batch_capture(TransferState& state, int) { return capture_batch(state); }
TransferOutcome batch_send(TransferState& state, int) { return send_batch(state); }
TransferOutcome catalog(TransferState&, int) {
  catalog_batch_file();
  return {};
}
TransferOutcome options(TransferState& state, int) {
  options_menu(state);
  return {};
}

// What the menu says under itself once the port has gone: the program has
// no line from then on, and only a new start finds the adapter again.
// Where z88ie opens the port itself (Windows), it is z88ie that starts again.
StatusForms port_gone() {
  const std::string starter = kLineStarter;
  return {"Line: the port went away (adapter unplugged?); plug it in again, press X and start " +
              starter + " again",
          "Line: the port went away; plug it in, press X, start " + starter + " again",
          "Line: the port went away"};
}

// Whether the menu is on the screen and waits for its key, with the cursor
// on the line under it: only then is that line drawn when the port goes.
// File-scope, as the line tells of its going through a plain function
// (say_port_gone), which has no other way to find it.
bool awaiting_menu_key = false;

void say_port_gone() {
  set_menu_status(port_gone());
  if (awaiting_menu_key) show_menu_status();
}

// The menu's keys, each once: what the screen shows for it and what it runs.
// The screen holds them row by row, a key's text padded to the next column
// unless it ends its row.
struct MenuEntry {
  int key;
  const char* label;
  /// Null for I, which does nothing, and for X, which ends the program.
  TransferOutcome (*operation)(TransferState& state, int argument);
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

// The launcher's description of the line ("/dev/ttyUSB0, 9600 baud,
// RTS/CTS") with the transfer mode that J sets, so that the menu shows both.
// A narrow terminal keeps the mode when it cuts the line's long name.
StatusForms line_status(const std::string& line, int seven_bit_link) {
  const std::string mode = seven_bit_link == 1 ? "7-bit transfers" : "8-bit transfers";
  return {"Line: " + line + ", " + mode, mode + ", line: " + line};
}

}  // namespace

void show_main_menu() {
  clear_screen();
  fputs("Z88 Import/Export Support Program\n\n", screen_stream());
  for (const MenuEntry& entry : kMenu) {
    if (entry.ends_row) {
      fprintf(screen_stream(), "%c) %s\n", entry.key, entry.label);
    } else {
      fprintf(screen_stream(), "%c) %-*s", entry.key, kColumnWidth - 3, entry.label);
    }
  }
}

void main_menu() {
  TransferState state;
  state.seven_bit_link = 1;
  // The launcher describes the line it opened; the menu shows it until the
  // first transfer.
  const char* line = getenv(kLineVariable);
  if (line != nullptr && *line != '\0') set_menu_status(line_status(line, state.seven_bit_link));
  link_watch_for_going(say_port_gone);
  for (;;) {
    show_main_menu();
    // Once the port has gone, that is what the menu says, whatever the last
    // operation left there.
    if (link_gone()) set_menu_status(port_gone());
    show_menu_status();
    awaiting_menu_key = true;
    int key = to_upper_key(wait_key());
    awaiting_menu_key = false;
    if (key == kExitKey) break;
    for (const MenuEntry& entry : kMenu) {
      if (entry.key == key && entry.operation != nullptr) {
        set_error_subject({});
        const StatusForms before = current_menu_status();
        const bool line_shown =
            line != nullptr && *line != '\0' && before == line_status(line, state.seven_bit_link);
        const TransferOutcome outcome = entry.operation(state, entry.argument);
        // A transfer that is done says what it did under the menu; an error
        // screen has taken the last one away. The line is shown still when
        // nothing took its place, with the mode J may have set.
        if (!outcome.summary.empty()) {
          set_menu_status(outcome.summary);
        } else if (line_shown && current_menu_status() == before) {
          set_menu_status(line_status(line, state.seven_bit_link));
        }
        set_error_subject({});
        break;
      }
    }
  }
  clear_screen();
  end_program(0);
}
