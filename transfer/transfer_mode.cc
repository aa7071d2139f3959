#include "transfer/transfer_mode.h"

int seven_bit_link = 1;
