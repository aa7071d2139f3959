#ifndef Z88IE_SIM_OPERATIONS_H_
#define Z88IE_SIM_OPERATIONS_H_

#include "process/program.h"
#include "sim/command_line.h"
#include "sim/sim_line.h"

namespace z88sim {

/// The program and each choice end with kSucceeded, kFailed or kUsageError
/// (process/program.h).

/// What switching the Z88 on puts on the line (nothing with --no-xon).
void power_up(Line& line, const Settings& settings);

/// Carries out one of the popdown's choices on the line, reporting on
/// standard output what was sent or stored and on standard error what went
/// wrong. Returns kSucceeded only when the exchange completed without error.
int run_choice(Line& line, const Settings& settings);

}  // namespace z88sim

#endif  // Z88IE_SIM_OPERATIONS_H_
