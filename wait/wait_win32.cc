#include <windows.h>

#include "wait/wait.h"

// Windows has no signals to block: Ctrl-C, Ctrl-Break and the closing of
// the console window come to a handler on a thread of their own, which
// only notes the event. The program ends from its ordinary code, at the
// next look (every step of a wait for the line, every block of a file
// read), with its end actions run: the console put back, the half-written
// file removed. Its status is 128 + the POSIX signal's number, as on the
// other systems.

namespace {

bool installed = false;
SignalActions actions = {};
volatile LONG ending_status = 0;

// A console closed, or the user logging off, allows the handler five
// seconds: it waits until the program has ended in its own time.
BOOL WINAPI note_console_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      InterlockedExchange(&ending_status, 128 + 2);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      InterlockedExchange(&ending_status, 128 + 1);
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void install_signal_handling(const SignalActions& signal_actions) {
  actions = signal_actions;
  installed = true;
  SetConsoleCtrlHandler(note_console_event, TRUE);
}

void act_on_pending_signals() {
  if (!installed) return;
  const LONG status = InterlockedCompareExchange(&ending_status, 0, 0);
  if (status != 0) actions.end(static_cast<int>(status));
}

long long monotonic_ms() { return static_cast<long long>(GetTickCount64()); }

// Windows waits on no descriptor: the line's reader and writer wait in
// steps of their own (link/serial_link_win32.cc), and the keys are not
// watched yet. What is left is a wait on time, looking at Ctrl-C.
WaitEnd wait_for_descriptor_or_input(int, short, int, int timeout_ms) {
  const long long start = monotonic_ms();
  for (;;) {
    act_on_pending_signals();
    long long left = 100;
    if (timeout_ms >= 0) {
      left = timeout_ms - (monotonic_ms() - start);
      if (left <= 0) return WaitEnd::kTimedOut;
      if (left > 100) left = 100;
    }
    Sleep(static_cast<DWORD>(left));
  }
}

void watch_for_hang_up(int, void (*)()) {}
