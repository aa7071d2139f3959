#ifndef Z88IE_SIM_POPDOWN_H_
#define Z88IE_SIM_POPDOWN_H_

#include "sim/command_line.h"
#include "sim/sim_line.h"

namespace z88sim {

/// The interactive popdown: reads choices from standard input, one a line,
/// and carries each out on the line, which stays open between them.
/// Returns kSucceeded when the user quits or input ends.
int run_popdown(Line& line, const Settings& settings);

}  // namespace z88sim

#endif  // Z88IE_SIM_POPDOWN_H_
