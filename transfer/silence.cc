/*
 * Tells a line silent from the start from a transfer that broke off.
 */
#include "transfer/silence.h"

#include "codec/stream.h"
#include "errors/error_report.h"
#include "link/serial_link.h"

bool is_idle_byte(int byte) {
  return byte == XON || byte == XOFF || byte == static_cast<unsigned char>(kPowerUp[0]);
}

bool nothing_came(bool began) { return !began && link_fell_silent(); }

void report_nothing_received(TransferOutcome& outcome) {
  // Cleared before fail reports, so that no file named earlier is blamed.
  set_error_subject({});
  outcome.fail(kNothingReceived, link_failure());
}
