#include "process/ending_signals.h"

#include <time.h>

#include <iterator>

#include "platform/wait.h"

namespace {

constexpr size_t kNoted = std::size(kEndingSignals) + 1;  // and the program's own one

// Process-wide by nature, as signals are: set by the handler. Each noted
// signal's turn of arrival, so that the last one can be told (0: not come).
volatile sig_atomic_t arrival[kNoted] = {};
volatile sig_atomic_t arrivals = 0;
volatile sig_atomic_t also_caught = 0;
EndingSignalAction program_action = nullptr;

int signal_at(size_t slot) {
  return slot < std::size(kEndingSignals) ? kEndingSignals[slot] : also_caught;
}

size_t slot_of(int signal_number) {
  for (size_t slot = 0; slot < kNoted; ++slot) {
    if (signal_at(slot) == signal_number) return slot;
  }
  return kNoted;
}

void note_and_act(int signal_number) {
  const size_t slot = slot_of(signal_number);
  if (slot < kNoted) {
    arrivals = arrivals + 1;
    arrival[slot] = arrivals;
  }
  if (program_action != nullptr) program_action(signal_number);
}

}  // namespace

sigset_t ending_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kEndingSignals) sigaddset(&set, s);
  return set;
}

void catch_ending_signals(EndingSignalAction action, int also) {
  program_action = action;
  also_caught = also;
  struct sigaction caught = {};
  caught.sa_handler = note_and_act;
  caught.sa_mask = ending_signal_set();
  if (also != 0) sigaddset(&caught.sa_mask, also);
  for (int s : kEndingSignals) sigaction(s, &caught, nullptr);
  if (also != 0) sigaction(also, &caught, nullptr);
}

sigset_t hold_ending_signals() {
  const sigset_t held = ending_signal_set();
  sigset_t waiting;
  sigprocmask(SIG_BLOCK, &held, &waiting);
  for (int s : kEndingSignals) sigdelset(&waiting, s);
  return waiting;
}

void release_ending_signals() {
  const sigset_t released = ending_signal_set();
  sigprocmask(SIG_UNBLOCK, &released, nullptr);
}

void take_pending_ending_signals(const sigset_t& waiting_mask) {
  sigset_t pending;
  if (sigpending(&pending) != 0) return;
  for (int s : kEndingSignals) {
    if (sigismember(&pending, s)) {
      const timespec at_once = {0, 0};
      wait_for_entries(nullptr, 0, &at_once, &waiting_mask);
      return;
    }
  }
}

int ending_signal(int besides) {
  int last = 0;
  sig_atomic_t last_turn = 0;
  for (size_t slot = 0; slot < kNoted; ++slot) {
    const int s = signal_at(slot);
    if (s == 0 || s == besides) continue;
    if (arrival[slot] > last_turn) {
      last_turn = arrival[slot];
      last = s;
    }
  }
  return last;
}

void forget_ending_signal(int signal_number) {
  const size_t slot = slot_of(signal_number);
  if (slot < kNoted) arrival[slot] = 0;
}
