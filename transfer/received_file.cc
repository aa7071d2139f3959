#include "transfer/received_file.h"

#include <errno.h>

#include "transfer/received_name.h"

FILE* create_received_file(OutputFile& output, const char* name) {
  if (!names_a_creatable_file(name)) {
    errno = EINVAL;
    return nullptr;
  }
  return output.open(name);
}
