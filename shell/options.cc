#include "shell/options.h"

#include <stdio.h>

#include "console/console.h"
#include "console/key_decoder.h"
#include "console/screen.h"

namespace {

void show_options(int seven_bit_link) {
  clear_screen();
  fputs("Options set menu\n\n", screen_stream());
  fputs("  A) 7 Bit transfers ", screen_stream());
  fputs(seven_bit_link == 1 ? "*\n" : "\n", screen_stream());
  fputs("  B) 8 Bit transfers ", screen_stream());
  fputs(seven_bit_link == 0 ? "*\n" : "\n", screen_stream());
  fputs("\n  Q) Quit to previous menu\n", screen_stream());
}

}  // namespace

int options_menu(TransferState& state) {
  for (;;) {
    // Redrawn after every key, so the star follows the choice at once.
    show_options(state.seven_bit_link);
    switch (to_upper_key(wait_key())) {
      case 'A':
        state.seven_bit_link = 1;
        break;
      case 'B':
        state.seven_bit_link = 0;
        break;
      case 'Q':
        return 0;
      default:
        break;
    }
  }
}
