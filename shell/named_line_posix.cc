#include "shell/named_line.h"

// The line comes from z88ie-serial on descriptor 3.

const char kLineStarter[] = "z88ie-serial";

int take_line_arguments(int*, char***) { return -1; }

int open_named_line() { return -1; }

int named_line_outcome(int status) { return status; }
