#include "transfer/received_name.h"

#include <string.h>

bool names_a_creatable_file(const char* name) {
  return name[0] != '\0' && strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}
