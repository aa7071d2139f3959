#include "harness/in_process.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>

#include "console/console.h"
#include "shell/options.h"

namespace z88test {

PipeKeyboard::PipeKeyboard() {
  int ends[2];
  if (pipe(ends) != 0) throw std::runtime_error("pipe failed");
  read_end_ = ends[0];
  write_end_ = ends[1];
  console_use_input(read_end_);
}

PipeKeyboard::PipeKeyboard(std::string_view keys) : PipeKeyboard() {
  type(keys);
  end_input();
}

PipeKeyboard::~PipeKeyboard() {
  console_use_input(STDIN_FILENO);
  end_input();
  close(read_end_);
}

void PipeKeyboard::type(std::string_view keys) {
  // A few keys at a time, which one write takes (the count as every
  // system's write takes it).
  const auto size = static_cast<unsigned>(keys.size());
  EXPECT_EQ(write(write_end_, keys.data(), size), static_cast<ssize_t>(size));
}

void PipeKeyboard::end_input() {
  if (write_end_ >= 0) close(write_end_);
  write_end_ = -1;
}

InProcessSettings::InProcessSettings(PauseFunction pause)
    : previous_pause_(set_pause_function(pause)) {}

InProcessSettings::~InProcessSettings() { set_pause_function(previous_pause_); }

}  // namespace z88test
