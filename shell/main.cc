#include "shell/main_menu.h"
#include "shell/wait.h"

int main() {
  install_signal_handling();
  main_menu();
}
