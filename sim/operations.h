#ifndef Z88IE_SIM_OPERATIONS_H_
#define Z88IE_SIM_OPERATIONS_H_

#include <optional>
#include <string>

#include "process/program.h"
#include "sim/command_line.h"
#include "sim/sim_line.h"

namespace z88sim {

/// The program and each choice end with kSucceeded, kFailed or kUsageError
/// (process/program.h).

/// What the Z88 keeps from one choice to the next while its popdown stays
/// open, until the user leaves it (choice x).
struct PopdownVisit {
  /// The last name a Send of this visit sent, or was given when it sent
  /// nothing. A real Z88's Batch receive then stores every file under it
  /// ("Using supplied name"), until a Receive or leaving the popdown.
  std::optional<std::string> supplied_name;
};

/// What switching the Z88 on puts on the line (nothing with --no-xon).
void power_up(Line& line, const Settings& settings);

/// Carries out one of the popdown's choices on the line, reporting on
/// standard output what was sent or stored and on standard error what went
/// wrong. Returns kSucceeded only when the exchange completed without error.
/// With `visit` (in the popdown), a Send takes Z88 names in the folder,
/// the Z88's RAM, and the visit's state holds; without it (a choice on the
/// command line), a Send takes host files by their paths.
int run_choice(Line& line, const Settings& settings, PopdownVisit* visit = nullptr);

}  // namespace z88sim

#endif  // Z88IE_SIM_OPERATIONS_H_
