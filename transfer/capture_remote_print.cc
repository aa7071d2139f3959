#include "transfer/capture_remote_print.h"

int capture_remote_print() { return 0; }
