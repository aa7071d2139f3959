#include "launcher/device_listening.h"

#include <errno.h>
#include <poll.h>
#include <unistd.h>

#include "platform/wait.h"
#include "process/ending_signals.h"

DeviceListening::DeviceListening(int device_fd, int key_fd, long limit_ms,
                                 const sigset_t& waiting_mask)
    : ListeningSource(limit_ms),
      device_fd_(device_fd),
      key_fd_(key_fd),
      waiting_mask_(waiting_mask) {}

bool DeviceListening::signal_came() { return ending_signal() != 0; }

long DeviceListening::read_within(unsigned char* into, size_t size, long wait_ms, End* why) {
  pollfd watched[2] = {{device_fd_, POLLIN, 0}, {key_fd_, POLLIN, 0}};
  timespec timeout = {wait_ms / 1000, (wait_ms % 1000) * 1000000L};
  const int ready = wait_for_entries(watched, key_fd_ >= 0 ? 2 : 1,
                                     wait_ms < 0 ? nullptr : &timeout, &waiting_mask_);
  if (ready < 0 && errno != EINTR) {
    *why = End::kDeviceFailed;
    return -1;
  }
  if (ready <= 0) return 0;
  if (watched[1].revents != 0) {
    char key;
    if (read(key_fd_, &key, 1) == 1) {
      *why = End::kKey;
      return -1;
    }
    // The end of a script's input, or none at all: only the line counts.
    key_fd_ = -1;
  }
  if (watched[0].revents == 0) return 0;
  const ssize_t n = read(device_fd_, into, size);
  if (n > 0) return n;
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return 0;
  *why = End::kDeviceFailed;
  return -1;
}
