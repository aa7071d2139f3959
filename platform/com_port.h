#ifndef Z88IE_PLATFORM_COM_PORT_H_
#define Z88IE_PLATFORM_COM_PORT_H_

#include <stddef.h>

#include <string>
#include <vector>

/// Windows' serial ports, the COM ports, which the program opens itself
/// there: Windows has no way to hand a child an open port on a descriptor
/// of a number agreed on. Only Windows builds it (com_port_win32.cc).

/// How the line's flow is controlled.
enum class PortFlow { kRtsCts, kXonXoff, kNone };

/// Whether `name` names a COM port: COM and a number (COM3, com12), or the
/// same after \\.\ .
bool is_com_port_name(const std::string& name);

/// Opens the COM port `name` for reading and writing, for this program
/// alone (Windows refuses a second open of a COM port while one is open),
/// by its \\.\ name, the only one by which COM10 and above open. Returns a
/// C library descriptor over the port's handle, or -1 with `*reason` set
/// ("busy: another program has it", "no such port").
int open_com_port(const std::string& name, std::string* reason);

/// Sets the port raw (8 bits, no parity, one stop bit, no translation) at
/// `baud` with `flow`, and the time-outs the line's reader and writer
/// expect: a read returns what has come at once, or nothing after a tenth
/// of a second; so does a write that the far end holds back. Empty, or
/// what the system refused.
std::string set_up_com_port(int fd, long baud, PortFlow flow);

/// Reads what the port has brought into `into`, at most `size` bytes,
/// waiting no longer than the step set_up_com_port gives a read. Returns
/// the count, 0 when nothing came within the step, or -1 with `*error` set
/// to the system's error when the port failed (see com_error_means_gone).
long read_com_port(int fd, unsigned char* into, size_t size, unsigned long* error);

/// The modem status lines of the port as the system reports them; false,
/// the lines untouched, when it reports none.
bool read_com_modem_lines(int fd, bool* cts, bool* dsr, bool* dcd);

/// A port's settings and time-outs, in the system's own form, as
/// save_com_port found them.
struct SavedComPort {
  bool saved = false;
  alignas(8) unsigned char state[64];
};

/// Keeps the port's settings and time-outs in `*saved`, for
/// restore_com_port; false when the system does not tell them.
bool save_com_port(int fd, SavedComPort* saved);

/// Puts back the settings and time-outs that save_com_port kept, if any.
void restore_com_port(int fd, const SavedComPort& saved);

/// The COM ports the system knows now (the registry's SERIALCOMM), sorted
/// by number, with the device behind each (\Device\VCP0, \Device\Serial0).
struct ComPortEntry {
  std::string name;
  std::string device;
};
std::vector<ComPortEntry> com_ports();

/// Whether a failed read or write of a port (the system's error code) means
/// that the port has gone: a USB adapter pulled out.
bool com_error_means_gone(unsigned long error);

/// The system's words for its error code.
std::string system_error_text(unsigned long error);

#endif  // Z88IE_PLATFORM_COM_PORT_H_
