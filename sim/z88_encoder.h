#ifndef Z88IE_SIM_Z88_ENCODER_H_
#define Z88IE_SIM_Z88_ENCODER_H_

#include <string>
#include <string_view>

namespace z88sim {

/// One file as the popdown's Send puts it on the line: ESC N, the name,
/// ESC F, the data, ESC E; with `stray_xon` preceded by an XON.
std::string z88_file(std::string_view name, std::string_view data, bool stray_xon);

/// What ending a batch puts on the line: ESC Z, after an XON with `stray_xon`.
std::string z88_end_of_batch(bool stray_xon);

/// Printer output: the bytes as they are, then ESC ESC to end the capture.
std::string z88_printout(std::string_view bytes);

}  // namespace z88sim

#endif  // Z88IE_SIM_Z88_ENCODER_H_
