#include <windows.h>

#include "platform/key_press.h"

namespace {

// A key that changes what others type, and sends nothing of its own.
bool modifier(WORD key) {
  switch (key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

// The console's input records up to the first key pressed, taken.
KeyPress console_key(HANDLE input) {
  // The handle is signalled while records wait (wine's console, on a
  // terminal, reads it only when the handle is waited for).
  if (WaitForSingleObject(input, 0) != WAIT_OBJECT_0) return KeyPress::kNone;
  for (;;) {
    DWORD pending = 0;
    if (!GetNumberOfConsoleInputEvents(input, &pending)) return KeyPress::kNoKeys;
    if (pending == 0) return KeyPress::kNone;
    INPUT_RECORD record;
    DWORD read = 0;
    if (!ReadConsoleInputW(input, &record, 1, &read) || read == 0) return KeyPress::kNoKeys;
    if (record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown &&
        !modifier(record.Event.KeyEvent.wVirtualKeyCode)) {
      return KeyPress::kPressed;
    }
  }
}

// A byte from a file or pipe, which read as a key would on a terminal.
KeyPress byte_read(HANDLE input) {
  char byte;
  DWORD read = 0;
  return ReadFile(input, &byte, 1, &read, nullptr) && read == 1 ? KeyPress::kPressed
                                                                : KeyPress::kNoKeys;
}

}  // namespace

KeyPress take_key_press() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  if (input == nullptr || input == INVALID_HANDLE_VALUE) return KeyPress::kNoKeys;
  DWORD mode = 0;
  switch (GetFileType(input)) {
    case FILE_TYPE_CHAR:
      // The NUL device, or another that is no console, brings no key.
      return GetConsoleMode(input, &mode) ? console_key(input) : KeyPress::kNoKeys;
    case FILE_TYPE_PIPE: {
      // A pipe is read only when it has a byte, as a read would wait.
      DWORD available = 0;
      if (!PeekNamedPipe(input, nullptr, 0, nullptr, &available, nullptr)) {
        return KeyPress::kNoKeys;
      }
      return available == 0 ? KeyPress::kNone : byte_read(input);
    }
    case FILE_TYPE_DISK:
      return byte_read(input);
    default:
      return KeyPress::kNoKeys;
  }
}
