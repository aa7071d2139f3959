#include "transfer/transfer_watch.h"

#include <poll.h>

#include "console/console.h"

bool TransferWatch::start_watching_keys() {
  drop_keys_until_next_key_read();
  return keys_from_terminal();
}

bool TransferWatch::wait_for_line_unless_escape(int fd) {
  return wait_watching_keys(fd, POLLIN, -1, false) != WaitKey::kEscape;
}
