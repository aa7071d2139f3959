#include "harness/posix_for_tests_win32.h"

#include <direct.h>
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <string.h>

#include "platform/random_bytes.h"

int pipe(int ends[2]) { return _pipe(ends, 65536, _O_BINARY); }

char* mkdtemp(char* pattern) {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  const size_t length = strlen(pattern);
  if (length < 6 || strcmp(pattern + length - 6, "XXXXXX") != 0) {
    errno = EINVAL;
    return nullptr;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned char bytes[6];
    if (!fill_random_bytes(bytes, sizeof bytes)) {
      errno = EIO;
      return nullptr;
    }
    for (size_t i = 0; i < 6; ++i) {
      pattern[length - 6 + i] = kLetters[bytes[i] % (sizeof kLetters - 1)];
    }
    if (_mkdir(pattern) == 0) return pattern;
    if (errno != EEXIST) return nullptr;
  }
  return nullptr;
}
