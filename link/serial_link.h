#ifndef Z88IE_LINK_SERIAL_LINK_H_
#define Z88IE_LINK_SERIAL_LINK_H_

#include <stddef.h>
#include <stdio.h>

#include <string>

#include "codec/byte_source.h"
#include "process/program.h"

/// The serial line to the Z88. It is the descriptor the program inherits
/// already open (kLineDescriptor); speed, framing and raw mode are set by
/// whoever opened it. Bytes pass untranslated in both directions.

/// What the line asks of whoever runs it, which it cannot know itself: a
/// transfer's progress, drawn as bytes move, and the keyboard, watched in
/// the wait before the Z88 begins to send. The link calls it between its
/// reads, writes and waits; with none set (see link_set_observer) it shows
/// no progress and watches no keys.
class LineObserver {
 public:
  virtual ~LineObserver() = default;
  /// All that was read has been taken, the line is about to be waited for,
  /// or a block was written: draws the progress if a redraw is due. Returns
  /// whether one was due (and so tried: a screen with no room takes none).
  virtual bool redraw_progress_if_due() { return false; }
  /// The milliseconds until redraw_progress_if_due would draw (0: now), or
  /// -1 when no progress is shown: a wait for the line right after bytes
  /// came too soon after the last draw stops then and draws them, so the
  /// figures follow what came also while the Z88 pauses.
  virtual int progress_redraw_due_in_ms() { return -1; }
  /// The wait before the Z88 begins starts: keys typed from now on are for
  /// nothing after the operation. Returns whether the keys are watched in
  /// the wait (a keyboard on a terminal, not a pipe of a script's answers).
  virtual bool start_watching_keys() { return false; }
  /// Waits until `fd` is ready for reading (or has failed), reading the
  /// keys typed meanwhile. Returns false when the user pressed Esc to
  /// leave the wait.
  virtual bool wait_for_line_unless_escape(int fd) = 0;
  /// The line is about to be waited for: whatever the user is to read
  /// while it waits (an instruction, a prompt) goes out now.
  virtual void flush_screen() { fflush(stdout); }
};

/// Makes `observer` the one the link asks from now on (nullptr: none) and
/// returns the one it replaces. The observer must outlive its time as such.
LineObserver* link_set_observer(LineObserver* observer);

/// The next byte from the line (0-255), or -1 at end of stream or on an error.
/// Blocks without a time-out; pending screen output is flushed before it does.
int link_get();

/// Waits until the line has brought a byte for which `begins` is true (the
/// start of the file or printout the operation waits for), or has ended, but
/// gives up when the user presses Esc: for the wait before the Z88 starts
/// to send, which the user may leave. Returns false then. The keys are the
/// observer's to watch (see LineObserver): with none, or one that watches
/// none, it just returns true, and link_get waits. The bytes before the
/// start (the XON a Z88 sends before a file) leave the chance open; they
/// stay unread, for link_get to give as ever, unless the read-ahead fills
/// up with them, which ends the wait as a start would.
bool link_wait_unless_escape(bool (*begins)(int byte));

/// Writes the low 8 bits of `byte` to the line at once and returns them
/// (0-255), or -1 when the byte cannot be written.
int link_put(int byte);

/// Writes the `count` bytes at `bytes` to the line at once, in as few
/// writes as the device takes, waiting for room as link_put does: for a
/// send, whose one write per byte would cost the system more than the line.
/// Returns 0, or -1 when the line failed before all were written.
int link_put_bytes(const unsigned char* bytes, size_t count);

/// Bytes read ahead from the line and not yet taken: what link_get gives next.
struct LinkWindow {
  const unsigned char* begin;
  const unsigned char* end;  ///< equal to begin when the line has ended
};

/// The bytes read ahead, waiting for the line as link_get does when none
/// are left. For a reader that takes many bytes at once: it tells the link
/// how many it took with link_take before anything else reads the line.
LinkWindow link_window();

/// Marks the first `count` bytes of the last window as taken.
void link_take(size_t count);

/// Writes `byte` (0-255) to the line as ESC B and two upper-case hex digits.
/// Stops at the first byte that cannot be written. Returns 0, or -1 then.
int send_escaped_byte(int byte);

/// What the line did when it last failed, in words for an error's details:
/// "the line ended", "the line reported an input/output error", or, when
/// its descriptor is the /dev/null put in the place of a missing line, that
/// the program has no line at all, or none since the port went away. The
/// failure that let a gone line go is described as it came.
std::string link_failure();

/// Makes every wait for a byte from the line give up after `seconds` in
/// which nothing came: the line then reads as ended, and link_failure says
/// "nothing from the Z88 for S s". 0, as at start, waits as long as it takes.
void link_set_silence_limit(int seconds);

/// Whether the last failure of the line was a silence that outlasted the
/// limit set by link_set_silence_limit, rather than its end or an error.
bool link_fell_silent();

/// From now on the line is read one byte at a time, so that nothing is
/// taken from it past the last byte a transfer asked for: a program that
/// runs one transfer and ends leaves what follows (the next file of a Send)
/// on the line for the next one. The menu keeps its read-ahead, which its
/// next key's operation takes up.
void link_read_without_read_ahead();

/// From now on every wait of the program watches the line, and the line is
/// let go as soon as it hangs up or fails, whether in a wait for something
/// else (a key at the menu) or in a read or write of its own: its
/// descriptor is closed, so that the system frees the port (and gives a USB
/// adapter plugged in again its old name), and /dev/null read-only takes
/// its place. From then on the program has no line. `on_gone` is called
/// then, from within the wait or the read or write. A null `on_gone` ends
/// the watch; a line that fails in a read or write is let go all the same.
void link_watch_for_going(void (*on_gone)());

/// Whether the line has gone away and been let go.
bool link_gone();

/// Spaces out the bytes written, for a cable without handshake lines: after
/// each byte has left the port, `char_delay_ms` more, and after a CR
/// `line_delay_ms` more again. Windows alone builds it, where z88ie opens
/// the port itself; elsewhere z88ie-serial's relay paces the line.
void link_pace_writes(long char_delay_ms, long line_delay_ms);

/// Points the link at another descriptor and forgets any bytes read ahead.
/// The program never calls it; tests and tools use it to supply a line.
void link_use_descriptor(int fd);

/// The serial line. Its window is the link's read-ahead, so the decoder
/// takes the line's bytes without a call each; while the source lives, read
/// the line through it alone (it tells the link what it took when it needs
/// more and when it goes).
class LineSource : public ByteSource {
 public:
  LineSource() = default;
  LineSource(const LineSource&) = delete;
  LineSource& operator=(const LineSource&) = delete;
  ~LineSource() override { settle(); }
  int get() override {
    settle();
    const LinkWindow window = link_window();
    if (window.begin == window.end) {
      ended_ = true;
      return -1;
    }
    window_start_ = next_ = window.begin;
    end_ = window.end;
    return *next_++;
  }
  /// Whether the line has ended (or failed) while this source read it.
  bool ended() const { return ended_; }
  std::string end_reason() const override { return link_failure(); }

 private:
  void settle() {
    link_take(static_cast<size_t>(next_ - window_start_));
    window_start_ = next_ = end_ = nullptr;
  }
  const unsigned char* window_start_ = nullptr;
  bool ended_ = false;
};

#endif  // Z88IE_LINK_SERIAL_LINK_H_
