#include "z88batch/batch_names.h"

bool read_batch_names(const std::string& batch, std::vector<BatchName>& names) {
  return read_batch_file(batch,
                         [&](const BatchEntry& entry, BatchInput&) {
                           names.push_back({entry.name, entry.length == 0});
                         },
                         {});
}
