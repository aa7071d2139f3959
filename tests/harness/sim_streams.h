#ifndef Z88IE_TESTS_HARNESS_SIM_STREAMS_H_
#define Z88IE_TESTS_HARNESS_SIM_STREAMS_H_

// What a host sends the simulated Z88, made with its own encoder.
#include <string>
#include <utility>
#include <vector>

namespace z88test {

/// A host's batch: each file as ESC N name ESC F data ESC E, then ESC Z.
std::string batch_of(const std::vector<std::pair<std::string, std::string>>& files);

/// What z88ie's B and D send: the file, then ESC Z in place of ESC E.
std::string single_file(const std::string& name, const std::string& data);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_SIM_STREAMS_H_
