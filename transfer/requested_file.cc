/*
 * Settles a transfer's host file name, the request's before a typed one.
 */
#include "transfer/requested_file.h"

#include <stdio.h>

#include "console/console.h"

bool take_requested_file(const TransferRequest& request, char (&name)[kNameBufferSize],
                         bool* whole) {
  if (request.file.empty()) {
    *whole = read_word(name);
    return !asks_way_back(name);
  }
  *whole = request.file.size() < sizeof name;
  // A name of kNameBufferSize characters is already cut, as the NUL needs one place.
  snprintf(name, sizeof name, "%s", request.file.c_str());
  return true;
}
