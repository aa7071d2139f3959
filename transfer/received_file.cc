#include "transfer/received_file.h"

#include <errno.h>

#include "transfer/name_in_place.h"
#include "transfer/received_name.h"

FILE* create_received_file(OutputFile& output, const char* name, bool replace) {
  if (!names_a_creatable_file(name)) {
    errno = EINVAL;
    return nullptr;
  }
  struct stat status;
  if (!replace && look_at_name(name, &status) != NameInPlace::kNothing) {
    errno = EEXIST;
    return nullptr;
  }
  return output.open(name);
}
