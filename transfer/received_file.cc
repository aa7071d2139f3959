#include "transfer/received_file.h"

#include <errno.h>

#include "transfer/received_name.h"

FILE* create_received_file(OutputFile& output, const char* name, bool replace) {
  if (!names_a_creatable_file(name)) {
    errno = EINVAL;
    return nullptr;
  }
  // Not looked at first: a file made between a look and the making would
  // be replaced after all.
  return replace ? output.open(name) : output.open_new(name);
}
