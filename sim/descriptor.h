#ifndef Z88IE_SIM_DESCRIPTOR_H_
#define Z88IE_SIM_DESCRIPTOR_H_

#include <unistd.h>

namespace z88sim {

/// A descriptor closed when it goes out of scope, so that every way out of
/// a walk through the folders closes what it opened.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  void reset(int fd) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace z88sim

#endif  // Z88IE_SIM_DESCRIPTOR_H_
