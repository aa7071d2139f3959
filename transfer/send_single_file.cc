#include "transfer/send_single_file.h"

int send_single_file(int) { return 0; }
