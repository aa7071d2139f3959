#ifndef Z88IE_PROCESS_ENDING_SIGNALS_H_
#define Z88IE_PROCESS_ENDING_SIGNALS_H_

#include <signal.h>

/// The signals that end a program: Ctrl-C, kill's default, a terminal that
/// hung up and Ctrl-\. Every program catches them, so that it can put back
/// what it changed (the terminal, the serial port, a half-written file)
/// before it ends; what it does on one is its own.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

/// kEndingSignals as a set.
sigset_t ending_signal_set();

/// What a program does on an ending signal beyond noting it: it runs in the
/// handler, so it may only do what a handler may.
using EndingSignalAction = void (*)(int signal_number);

/// Catches the ending signals, and `also` (a signal that ends this program
/// too, or 0): each one that arrives is noted, for ending_signal(), and then
/// `action` runs, if given. While a handler runs, the others wait.
void catch_ending_signals(EndingSignalAction action = nullptr, int also = 0);

/// Holds the ending signals back, so that they arrive only in a wait that
/// lets them in. Returns the mask to wait with: the one before, without them.
sigset_t hold_ending_signals();

/// Lets the ending signals arrive at any time, whatever mask the program was
/// started with.
void release_ending_signals();

/// Lets an ending signal that is pending while held back reach its handler,
/// with `waiting_mask` (from hold_ending_signals).
void take_pending_ending_signals(const sigset_t& waiting_mask);

/// The ending signal that arrived last and has not been forgotten, leaving
/// out `besides` (0: none), or 0.
int ending_signal(int besides = 0);

/// Forgets that `signal_number` arrived, once it has done what it was for.
void forget_ending_signal(int signal_number);

#endif  // Z88IE_PROCESS_ENDING_SIGNALS_H_
