#ifndef Z88IE_SIM_Z88_ENCODER_H_
#define Z88IE_SIM_Z88_ENCODER_H_

#include <string>
#include <string_view>

namespace z88sim {

/// XON, which the Z88 leaves on the line outside files.
constexpr int XON = 0x11;

/// What the Z88 puts on the line when it is switched on.
constexpr std::string_view kPowerUp = "\xFF\x11";

/// Appends `byte` as the Z88 sends a name or data byte: 0x20-0x7E, CR, LF
/// and TAB plain, every other byte as ESC B and two upper-case hex digits.
void append_z88_byte(std::string& out, unsigned char byte);

/// One file as the popdown's Send puts it on the line: ESC N, the name,
/// ESC F, the data, ESC E; with `stray_xon` preceded by an XON.
std::string z88_file(std::string_view name, std::string_view data, bool stray_xon);

/// What ending a batch puts on the line: ESC Z, after an XON with `stray_xon`.
std::string z88_end_of_batch(bool stray_xon);

/// Printer output: the bytes as they are, then ESC ESC to end the capture.
std::string z88_printout(std::string_view bytes);

}  // namespace z88sim

#endif  // Z88IE_SIM_Z88_ENCODER_H_
