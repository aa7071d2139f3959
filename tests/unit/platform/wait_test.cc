#include "platform/wait.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

namespace {

// The system's own wait and macOS's form of it (pselect), which runs here
// too: each must keep ppoll's contract.
using Wait = int (*)(struct pollfd*, nfds_t, const struct timespec*, const sigset_t*);
struct WaitForm {
  const char* name;
  Wait wait;
};

class WaitForms : public ::testing::TestWithParam<WaitForm> {
 protected:
  void SetUp() override { ASSERT_EQ(pipe(ends_), 0); }
  void TearDown() override {
    for (int fd : ends_) {
      if (fd >= 0) close(fd);
    }
  }
  int wait(struct pollfd* entries, nfds_t count, const timespec* timeout,
           const sigset_t* mask = nullptr) {
    return GetParam().wait(entries, count, timeout, mask);
  }
  int& reader() { return ends_[0]; }
  int& writer() { return ends_[1]; }

 private:
  int ends_[2] = {-1, -1};
};

const timespec kAtOnce = {0, 0};
const timespec kShort = {0, 20000000L};

TEST_P(WaitForms, BytesToReadMakeAnEntryReady) {
  ASSERT_EQ(write(writer(), "x", 1), 1);
  struct pollfd entry = {reader(), POLLIN, 0};
  EXPECT_EQ(wait(&entry, 1, &kAtOnce), 1);
  EXPECT_TRUE(entry.revents & POLLIN);
}

TEST_P(WaitForms, NothingToReadRunsOutOfTime) {
  struct pollfd entry = {reader(), POLLIN, 0};
  EXPECT_EQ(wait(&entry, 1, &kShort), 0);
  EXPECT_EQ(entry.revents, 0);
}

TEST_P(WaitForms, RoomToWriteMakesAnEntryReady) {
  struct pollfd entry = {writer(), POLLOUT, 0};
  EXPECT_EQ(wait(&entry, 1, &kAtOnce), 1);
  EXPECT_TRUE(entry.revents & POLLOUT);
}

TEST_P(WaitForms, AnEntryWithNoEventsSeesTheFarEndGo) {
  close(writer());
  writer() = -1;
  struct pollfd entry = {reader(), 0, 0};
  EXPECT_EQ(wait(&entry, 1, &kShort), 1);
  EXPECT_TRUE(entry.revents & POLLHUP);
}

TEST_P(WaitForms, AnEntryWithNoEventsLeavesBytesForAnotherReader) {
  ASSERT_EQ(write(writer(), "x", 1), 1);
  struct pollfd watched[] = {{reader(), 0, 0}, {writer(), 0, 0}};
  EXPECT_EQ(wait(watched, 2, &kShort), 0);
  EXPECT_EQ(watched[0].revents, 0);
  char byte;
  EXPECT_EQ(read(reader(), &byte, 1), 1);  // still there for its reader
}

TEST_P(WaitForms, ANegativeDescriptorIsPassedOver) {
  ASSERT_EQ(write(writer(), "x", 1), 1);
  struct pollfd entries[] = {{-1, POLLIN, 0}, {reader(), POLLIN, 0}};
  EXPECT_EQ(wait(entries, 2, &kAtOnce), 1);
  EXPECT_EQ(entries[0].revents, 0);
  EXPECT_TRUE(entries[1].revents & POLLIN);
}

TEST_P(WaitForms, ADescriptorNotOpenIsReported) {
  const int closed = dup(reader());
  close(closed);
  struct pollfd entry = {closed, POLLIN, 0};
  EXPECT_EQ(wait(&entry, 1, &kAtOnce), 1);
  EXPECT_TRUE(entry.revents & POLLNVAL);
}

volatile sig_atomic_t caught = 0;
void note(int) { caught = 1; }

TEST_P(WaitForms, ASignalHeldElsewhereGetsInDuringTheWait) {
  struct sigaction action = {}, before;
  action.sa_handler = note;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, &before);
  sigset_t held, previous;
  sigemptyset(&held);
  sigaddset(&held, SIGUSR1);
  sigprocmask(SIG_BLOCK, &held, &previous);
  caught = 0;
  raise(SIGUSR1);  // pending, held back
  EXPECT_EQ(caught, 0);
  sigset_t waiting = previous;
  sigdelset(&waiting, SIGUSR1);
  struct pollfd entry = {reader(), POLLIN, 0};
  EXPECT_EQ(wait(&entry, 1, nullptr, &waiting), -1);
  EXPECT_EQ(errno, EINTR);
  EXPECT_EQ(caught, 1);
  sigprocmask(SIG_SETMASK, &previous, nullptr);
  sigaction(SIGUSR1, &before, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Platform, WaitForms,
                         ::testing::Values(WaitForm{"System", wait_for_entries},
                                           WaitForm{"Select", wait_for_entries_by_select}),
                         [](const ::testing::TestParamInfo<WaitForm>& form) {
                           return std::string(form.param.name);
                         });

}  // namespace
