#include "transfer/requested_file.h"

#include <stdio.h>

#include "link/codec/stream.h"
#include "shell/console/console.h"

bool take_requested_file(const TransferRequest& request, bool* whole) {
  if (request.file.empty()) {
    *whole = read_word(host_file_name);
    return !asks_way_back(host_file_name);
  }
  *whole = request.file.size() < sizeof host_file_name;
  snprintf(host_file_name, sizeof host_file_name, "%s", request.file.c_str());
  return true;
}
