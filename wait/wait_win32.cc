#include <io.h>
#include <windows.h>

#include "platform/com_port.h"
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

// The longest step of a wait: between two, the program looks at Ctrl-C and
// at the port it watches, neither of which can wake it.
constexpr long long kStepMs = 100;

// The port watched for its going (see watch_for_hang_up), and what to call
// then. One for the process, as its line is.
struct HangUpWatch {
  int fd = -1;
  void (*on_hang_up)() = nullptr;
};
HangUpWatch hang_up_watch;

HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// A port that has gone fails to tell its status. The watch ends before its
// caller is told, which may close the port.
void look_for_hang_up(int waited_for) {
  if (hang_up_watch.fd < 0 || hang_up_watch.fd == waited_for) return;
  DWORD errors = 0;
  if (ClearCommError(handle_of(hang_up_watch.fd), &errors, nullptr)) return;
  if (!com_error_means_gone(GetLastError())) return;
  void (*on_hang_up)() = hang_up_watch.on_hang_up;
  hang_up_watch = {};
  if (on_hang_up != nullptr) on_hang_up();
}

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

// Whether a console has input events waiting. Wine's console takes what
// was typed only when asked, and leaves its handle unsignalled until then.
bool console_has_input(HANDLE input) {
  DWORD count = 0;
  return GetNumberOfConsoleInputEvents(input, &count) && count > 0;
}

// A COM port opened for plain reads cannot be waited for beside the
// console: its reads wait a tenth of a second of their own (see
// link/serial_link_win32.cc). So a wait for one looks at the keys and is
// over, and its caller's read is the rest of the wait. The console's input
// is waited for in steps, as are the time and Ctrl-C.
WaitEnd wait_for_descriptor_or_input(int fd, short, int input_fd, int timeout_ms) {
  const HANDLE input = input_fd >= 0 ? handle_of(input_fd) : INVALID_HANDLE_VALUE;
  const long long start = monotonic_ms();
  for (;;) {
    act_on_pending_signals();
    look_for_hang_up(fd);
    long long step = kStepMs;
    if (timeout_ms >= 0) {
      const long long left = timeout_ms - (monotonic_ms() - start);
      if (left < step) step = left < 0 ? 0 : left;
    }
    if (fd >= 0) step = 0;
    if (input != INVALID_HANDLE_VALUE) {
      if (WaitForSingleObject(input, static_cast<DWORD>(step)) == WAIT_OBJECT_0 ||
          console_has_input(input)) {
        return WaitEnd::kInput;
      }
    } else if (step > 0) {
      Sleep(static_cast<DWORD>(step));
    }
    if (fd >= 0) return WaitEnd::kReady;
    if (timeout_ms >= 0 && monotonic_ms() - start >= timeout_ms) return WaitEnd::kTimedOut;
  }
}

void watch_for_hang_up(int fd, void (*on_hang_up)()) { hang_up_watch = {fd, on_hang_up}; }
