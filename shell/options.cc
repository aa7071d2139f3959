#include "shell/options.h"

int seven_bit_link = 1;

int options_menu() { return 0; }
