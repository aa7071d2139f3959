#ifndef Z88IE_SHELL_MAIN_MENU_H_
#define Z88IE_SHELL_MAIN_MENU_H_

/// The program's main loop: draws the menu, reads a key, runs the operation
/// bound to it, and ends the program with status 0 on X.
[[noreturn]] void main_menu();

/// Clears the screen and writes the menu.
void show_main_menu();

/// Upper-cases 'a'-'z' and leaves every other code as it is.
int to_upper_key(int key);

#endif  // Z88IE_SHELL_MAIN_MENU_H_
