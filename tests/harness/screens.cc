#include "harness/screens.h"

#include "shell/error_report.h"

namespace z88test {

std::string error_screen(int code, const char* message) {
  if (message == nullptr) message = error_message(code);
  std::string screen = "VARKEL - Error number " + std::to_string(code) + "\n";
  if (message != nullptr) screen += message + std::string("\n");
  return screen + "\n<Hit any key to continue>\n";
}

}  // namespace z88test
