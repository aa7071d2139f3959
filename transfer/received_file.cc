#include "transfer/received_file.h"

#include <errno.h>

#include "transfer/output_file.h"
#include "transfer/received_name.h"

FILE* create_received_file(const char* name) {
  if (!names_a_creatable_file(name)) {
    errno = EINVAL;
    return nullptr;
  }
  return open_output_file(name);
}
