#ifndef Z88IE_TESTS_HARNESS_TRANSFER_STEPS_H_
#define Z88IE_TESTS_HARNESS_TRANSFER_STEPS_H_

#include <map>
#include <string>
#include <string_view>

#include "errors/error_codes.h"
#include "harness/bytes.h"
#include "harness/menu_steps.h"
#include "harness/screens.h"
#include "harness/session.h"

namespace z88test {

using Files = std::map<std::string, std::string>;

/// From the main menu, starts the receive of `key` (A text, C binary) and
/// waits for its screen.
void start_receive(Session& z88ie, char key);

/// From the main menu, starts a batch capture into `name` and waits until
/// it reads the line. The capture may already be over when this returns, if
/// what it needs was waiting on the line.
void start_capture(Session& z88ie, const std::string& name);

/// From the main menu, starts a print capture and waits for its screen.
void start_print_capture(Session& z88ie);

/// Starts the operation of `key` from the main menu: A or C a receive, E a
/// print capture, F a batch capture into `file`.
void start_writing_operation(Session& z88ie, char key, const std::string& file);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_TRANSFER_STEPS_H_
