#include "transfer/receive_single_file.h"

int receive_single_file(int) { return 0; }
