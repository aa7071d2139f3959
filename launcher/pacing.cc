#include "launcher/pacing.h"

#include "z88/stream_bytes.h"

namespace {

constexpr unsigned char kCarriageReturn = 0x0D;

}  // namespace

// Nanoseconds are counted in 64 bits: ten bits at one baud are 10^10 ns, and
// a delay of a few seconds in ns, neither of which a 32-bit long holds.
std::chrono::nanoseconds byte_time(long baud) {
  return std::chrono::nanoseconds(std::chrono::seconds(kBitsPerByte)) / baud;
}

std::chrono::nanoseconds pause_after(unsigned char byte, const Pacing& pacing) {
  std::chrono::nanoseconds pause =
      byte_time(pacing.baud) + std::chrono::milliseconds(pacing.char_delay_ms);
  if (byte == kCarriageReturn) pause += std::chrono::milliseconds(pacing.line_delay_ms);
  return pause;
}
