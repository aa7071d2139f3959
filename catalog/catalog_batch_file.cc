#include "catalog/catalog_batch_file.h"

int catalog_batch_file() { return 0; }
