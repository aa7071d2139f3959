#include <io.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "platform/com_port.h"

namespace {

// The number after COM in `name` (a \\.\ before it allowed), or 0.
unsigned long port_number(const std::string& name) {
  std::string rest = name;
  if (rest.rfind("\\\\.\\", 0) == 0) rest = rest.substr(4);
  if (rest.size() < 4 || rest.size() > 7) return 0;
  for (size_t i = 0; i < 3; ++i) {
    if (std::toupper(static_cast<unsigned char>(rest[i])) != "COM"[i]) return 0;
  }
  if (rest[3] == '0') return 0;
  for (size_t i = 3; i < rest.size(); ++i) {
    if (rest[i] < '0' || rest[i] > '9') return 0;
  }
  return std::strtoul(rest.c_str() + 3, nullptr, 10);
}

}  // namespace

bool is_com_port_name(const std::string& name) { return port_number(name) != 0; }

int open_com_port(const std::string& name, std::string* reason) {
  const std::string path = "\\\\.\\COM" + std::to_string(port_number(name));
  // No sharing: a second open of the port, by this program or another,
  // fails while this one holds it.
  HANDLE port = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (port == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) {
      *reason = "busy: another program has it";
    } else if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      *reason = "no such port (see z88ie --list)";
    } else {
      *reason = system_error_text(error);
    }
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(port), 0);
  if (fd < 0) {
    *reason = "cannot give the port a descriptor";
    CloseHandle(port);
  }
  return fd;
}

std::string set_up_com_port(int fd, long baud, PortFlow flow) {
  HANDLE port = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DCB settings = {};
  settings.DCBlength = sizeof settings;
  if (!GetCommState(port, &settings))
    return "cannot read its settings: " + system_error_text(GetLastError());
  settings.BaudRate = static_cast<DWORD>(baud);
  settings.fBinary = TRUE;
  settings.fParity = FALSE;
  settings.ByteSize = 8;
  settings.Parity = NOPARITY;
  settings.StopBits = ONESTOPBIT;
  settings.fDsrSensitivity = FALSE;
  settings.fOutxDsrFlow = FALSE;
  settings.fDtrControl = DTR_CONTROL_ENABLE;
  settings.fErrorChar = FALSE;
  settings.fNull = FALSE;
  settings.fAbortOnError = FALSE;
  const bool hardware = flow == PortFlow::kRtsCts;
  settings.fOutxCtsFlow = hardware ? TRUE : FALSE;
  settings.fRtsControl = hardware ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_ENABLE;
  const bool software = flow == PortFlow::kXonXoff;
  settings.fOutX = software ? TRUE : FALSE;
  settings.fInX = software ? TRUE : FALSE;
  settings.XonChar = 0x11;
  settings.XoffChar = 0x13;
  settings.XonLim = 256;
  settings.XoffLim = 256;
  settings.fTXContinueOnXoff = TRUE;
  if (!SetCommState(port, &settings)) {
    return "cannot be set to " + std::to_string(baud) +
           " baud: " + system_error_text(GetLastError());
  }
  // A read returns at once with what has come, or after 100 ms with
  // nothing; a write that the far end holds back returns after 100 ms with
  // what went. The line's reader and writer go round again between, looking
  // at Ctrl-C and the time.
  COMMTIMEOUTS timeouts = {};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
  timeouts.ReadTotalTimeoutConstant = 100;
  timeouts.WriteTotalTimeoutMultiplier = 0;
  timeouts.WriteTotalTimeoutConstant = 100;
  if (!SetCommTimeouts(port, &timeouts)) {
    return "cannot set its time-outs: " + system_error_text(GetLastError());
  }
  // Nothing is flushed: a port opened afresh holds nothing from before its
  // open, and a file the Z88 started to send just before is the user's.
  return "";
}

long read_com_port(int fd, unsigned char* into, size_t size, unsigned long* error) {
  const HANDLE port = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  DWORD count = 0;
  if (!ReadFile(port, into, static_cast<DWORD>(size), &count, nullptr)) {
    *error = GetLastError();
    return -1;
  }
  // A port that has gone (a USB adapter pulled out) may still answer a
  // read with nothing: its status fails then.
  DWORD errors = 0;
  if (count == 0 && !ClearCommError(port, &errors, nullptr)) {
    *error = GetLastError();
    return -1;
  }
  return static_cast<long>(count);
}

bool read_com_modem_lines(int fd, bool* cts, bool* dsr, bool* dcd) {
  DWORD status = 0;
  if (!GetCommModemStatus(reinterpret_cast<HANDLE>(_get_osfhandle(fd)), &status)) return false;
  *cts = (status & MS_CTS_ON) != 0;
  *dsr = (status & MS_DSR_ON) != 0;
  *dcd = (status & MS_RLSD_ON) != 0;
  return true;
}

namespace {

struct PortState {
  DCB settings;
  COMMTIMEOUTS timeouts;
};
static_assert(sizeof(PortState) <= sizeof(SavedComPort::state));

}  // namespace

bool save_com_port(int fd, SavedComPort* saved) {
  const HANDLE port = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  PortState state = {};
  state.settings.DCBlength = sizeof state.settings;
  saved->saved = GetCommState(port, &state.settings) && GetCommTimeouts(port, &state.timeouts);
  if (saved->saved) memcpy(saved->state, &state, sizeof state);
  return saved->saved;
}

void restore_com_port(int fd, const SavedComPort& saved) {
  if (!saved.saved) return;
  const HANDLE port = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  PortState state;
  memcpy(&state, saved.state, sizeof state);
  SetCommState(port, &state.settings);
  SetCommTimeouts(port, &state.timeouts);
}

std::vector<ComPortEntry> com_ports() {
  std::vector<ComPortEntry> ports;
  HKEY key;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) !=
      ERROR_SUCCESS) {
    return ports;
  }
  for (DWORD index = 0;; ++index) {
    char device[256];
    DWORD device_size = sizeof device;
    unsigned char name[256];
    DWORD name_size = sizeof name - 1;
    DWORD type = 0;
    const LONG result =
        RegEnumValueA(key, index, device, &device_size, nullptr, &type, name, &name_size);
    if (result == ERROR_NO_MORE_ITEMS) break;
    if (result != ERROR_SUCCESS || type != REG_SZ) continue;
    name[name_size] = '\0';
    ports.push_back({reinterpret_cast<char*>(name), device});
  }
  RegCloseKey(key);
  std::sort(ports.begin(), ports.end(), [](const ComPortEntry& a, const ComPortEntry& b) {
    return port_number(a.name) < port_number(b.name);
  });
  return ports;
}

bool com_error_means_gone(unsigned long error) {
  switch (error) {
    case ERROR_BAD_COMMAND:
    case ERROR_ACCESS_DENIED:
    case ERROR_OPERATION_ABORTED:
    case ERROR_DEVICE_REMOVED:
    case ERROR_GEN_FAILURE:
    case ERROR_INVALID_HANDLE:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_BROKEN_PIPE:
    case ERROR_NOT_READY:
      return true;
    default:
      return false;
  }
}

std::string system_error_text(unsigned long error) {
  char text[512];
  DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                static_cast<DWORD>(error), 0, text, sizeof text, nullptr);
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r' ||
                        text[length - 1] == ' ' || text[length - 1] == '.')) {
    --length;
  }
  if (length == 0) return "system error " + std::to_string(error);
  return std::string(text, length);
}
