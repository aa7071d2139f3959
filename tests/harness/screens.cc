#include "harness/screens.h"

namespace z88test {

std::string error_screen(int code, const char* message) {
  return "VARKEL - Error number " + std::to_string(code) + "\n" + message +
         "\n\n<Hit any key to continue>\n";
}

}  // namespace z88test
