/*
 * Decides which device a batch name belongs to.
 */
#include "z88batch/restored_name.h"

bool is_receiving_device(std::string_view device) {
  // The length test guards device[5] and refuses ":RAM.0/A"; ":RAM.4" fails the range.
  return device.size() == 6 && device.starts_with(":RAM.") && device[5] >= '0' && device[5] <= '3';
}

std::string name_on_z88(std::string_view sent, std::string_view default_device) {
  if (sent.starts_with(':')) return std::string(sent);
  return std::string(default_device) + "/" + std::string(sent);
}
