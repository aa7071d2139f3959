#include "harness/sim_streams.h"

#include "sim/z88_encoder.h"

namespace z88test {

std::string batch_of(const std::vector<std::pair<std::string, std::string>>& files) {
  std::string stream;
  for (const auto& [name, data] : files) stream += z88sim::z88_file(name, data, false);
  return stream + z88sim::z88_end_of_batch(false);
}

std::string single_file(const std::string& name, const std::string& data) {
  std::string stream = z88sim::z88_file(name, data, false);
  stream.resize(stream.size() - 2);  // ESC E
  return stream + z88sim::z88_end_of_batch(false);
}

}  // namespace z88test
