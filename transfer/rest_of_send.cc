#include "transfer/rest_of_send.h"

#include <string>

#include "codec/stream.h"
#include "console/status_line.h"
#include "transfer/transfer_watch.h"

namespace {

// Whether ESC and `partner` end `rest`.
bool ends(RestOfSend rest, int partner) {
  switch (rest) {
    case RestOfSend::kFile:
      return partner == END_OF_DATA || partner == END_OF_STREAM;
    case RestOfSend::kBatch:
      return partner == END_OF_STREAM;
    case RestOfSend::kPrintout:
      return partner == ESC;
  }
  return false;
}

// What the status line calls what is being read and dropped.
const char* what_is_left(RestOfSend rest) {
  switch (rest) {
    case RestOfSend::kFile:
      return "file";
    case RestOfSend::kBatch:
      return "batch";
    case RestOfSend::kPrintout:
      return "printout";
  }
  return "send";
}

}  // namespace

bool discard_rest_of_send(ByteSource& line, RestOfSend rest) {
  // The error waits until the Z88 has finished: meanwhile the user is told
  // why nothing seems to happen, and Ctrl-C still ends the program.
  long long dropped = 0;
  const std::string reading = std::string("Reading the rest of the ") + what_is_left(rest);
  TransferWatch watch;
  watch.show_progress([&](double) -> StatusForms {
    return {reading + " so that the Z88 can finish: " + bytes_text(dropped) + " dropped",
            reading + ": " + bytes_text(dropped)};
  });
  for (int c = line.take(); c >= 0; c = line.take()) {
    ++dropped;
    if (c != ESC) continue;
    const int partner = line.take();
    if (partner < 0) break;
    ++dropped;
    if (ends(rest, partner)) return true;
  }
  return false;
}
