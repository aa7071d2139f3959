#include "transfer/rest_of_send.h"

#include "link/stream.h"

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

}  // namespace

bool discard_rest_of_send(ByteSource& line, RestOfSend rest) {
  for (int c = line.take(); c >= 0; c = line.take()) {
    if (c != ESC) continue;
    const int partner = line.take();
    if (partner < 0) break;
    if (ends(rest, partner)) return true;
  }
  return false;
}
