#include "transfer/failure_reason.h"

#include <errno.h>
#include <string.h>

std::string file_failure_reason(int error) {
  return error != 0 ? strerror(error) : "not a regular file";
}

std::string name_too_long_reason() { return strerror(ENAMETOOLONG); }
