#include "transfer/capture_batch.h"

int capture_batch() { return 0; }
