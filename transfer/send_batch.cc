#include "transfer/send_batch.h"

int send_batch() { return 0; }
