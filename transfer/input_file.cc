#include "transfer/input_file.h"

#include <sys/stat.h>

FILE* open_input_file(const char* name) {
  FILE* file = fopen(name, "rb");
  if (file == nullptr) return nullptr;
  struct stat status;
  if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
    fclose(file);
    return nullptr;
  }
  return file;
}
