/*
 * Shows an error on a cleared screen and holds it there until a key is pressed.
 */
#include "shell/error_screen.h"

#include <stdio.h>

#include "shell/console.h"
#include "shell/error_report.h"

void show_error_screen(int code) {
  clear_screen();
  printf("VARKEL - Error number %d\n", code);
  // A code outside the table shows its number alone.
  if (const char* message = error_message(code)) printf("%s\n", message);
  fputs("\n<Hit any key to continue>\n", stdout);
  wait_key();
}
