#ifndef Z88IE_TESTS_HARNESS_SESSION_H_
#define Z88IE_TESTS_HARNESS_SESSION_H_

#include <fcntl.h>
#include <poll.h>
#include <sys/types.h>
#include <termios.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "harness/files.h"

namespace z88test {

class Peer;

/// Everything read from one descriptor, gathered by a thread of its own so
/// that the program never blocks on a full pseudo-terminal.
class Collector {
 public:
  ~Collector() { stop(); }
  /// Starts reading `fd`; with `terminal_text` a CR LF pair is kept as LF,
  /// undoing what the terminal does to the program's line ends.
  void start(int fd, bool terminal_text);
  /// Stops reading; what was read stays available.
  void stop();
  std::string bytes() const;
  /// For a pseudo-terminal's master: waits until all that its slave side
  /// has been given so far has been read, writing a mark on `writer_fd`
  /// (the slave) that it then takes out again.
  void settle(int writer_fd);
  /// Waits until the bytes read so far satisfy `done`, at most `timeout_ms`.
  template <typename Predicate>
  bool wait_until(Predicate done, int timeout_ms) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::milliseconds(timeout_ms),
                             [&] { return done(bytes_); });
  }
  /// Whether the far end has closed (the reader met end of file or an error).
  bool ended() const;

 private:
  void run();
  int fd_ = -1;
  bool terminal_text_ = false;
  bool pending_cr_ = false;
  bool stopping_ = false;
  bool ended_ = false;
  std::string bytes_;
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::thread thread_;
};

/// SessionOptions::standard_output: the console, or no standard output.
constexpr int kConsoleOutput = -1;
constexpr int kClosedOutput = -2;

struct SessionOptions {
  /// Working directory of the program; empty for a fresh temporary one
  /// that is removed with the session.
  std::string directory;
  /// Whether the program finds a line on descriptor 3.
  bool with_line = true;
  /// RLIMIT_FSIZE in bytes for the program, as `ulimit -f` sets it (SIGXFSZ
  /// left at its default, see limit_file_size). Negative: no limit.
  long file_size_limit = -1;
  /// The console's width in columns, as the program reads it from the
  /// terminal (40 lines high).
  unsigned short console_columns = 100;
  /// Runs the program as this user when the tests run as root (see
  /// become_user); negative: as the tests' user.
  int user = -1;
  /// A file to give the program as standard input in place of the console
  /// (a script of keys and words); empty for the console itself.
  std::string standard_input;
  /// What the program gets as standard output in place of the console: a
  /// descriptor of the test's (the write end of a pipe it holds), or
  /// kClosedOutput to start it with standard output closed.
  int standard_output = kConsoleOutput;
  /// Runs the program as a shell runs a job: in a process group of its own,
  /// in the foreground of the console, under a session leader that waits
  /// for it. Only then does Ctrl-Z stop it: the system does not stop a
  /// group that no process of its session could continue.
  bool as_job = false;
  /// Leaves the line's far end to programs started with start_peer() (such
  /// as the simulated Z88) instead of the test: the session then neither
  /// reads nor writes it, and send_line() and line_received() are not used.
  bool line_for_peers = false;
  /// Opens this path as the line in place of a pseudo-terminal of the
  /// session's own (the host side of one that a peer created). The session
  /// has no far end of the line then.
  std::string line_from_path;
  std::string program = Z88IE_PROGRAM;
  std::vector<std::string> arguments;
  /// Variables ("NAME=value") added to the program's environment.
  std::vector<std::string> environment;
  /// Whether the program is given the line as a serial device, its path
  /// (Session::line_path()) before the other arguments, to open itself,
  /// instead of open on descriptor 3.
  bool line_as_device = false;
  /// With line_as_device: a symbolic link to the line's device that the
  /// session makes here (its folders too) before the program starts, as udev
  /// makes one, and gives the program in place of the device's own path.
  std::string line_device_link;
  /// How the program finds the line open on descriptor 3: O_RDWR, or
  /// O_RDONLY, O_WRONLY or O_PATH for a line opened anew on its device one
  /// way only (as `z88ie 3</dev/pts/N` opens it).
  int line_open_flags = O_RDWR;
  /// The line's terminal settings before the program starts; unset for raw.
  std::optional<termios> line_settings;
  /// A signal already pending, and blocked, when the program starts: one
  /// that comes before the program has set itself up. 0 for none.
  int pending_signal = 0;
};

/// The built program running in a pseudo-terminal, as a user sees it, with
/// its line on a second, raw pseudo-terminal on which the test plays the Z88.
class Session {
 public:
  explicit Session(SessionOptions options = {});
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  static constexpr int kWait = 5000;

  // The console.
  void type(std::string_view keys);
  /// All console output so far, with the terminal's CR LF turned back to LF
  /// and the status lines taken out (see without_status_lines).
  std::string output() const;
  /// The same with the status lines in, exactly as the console got it.
  std::string raw_output() const;
  /// The console output since the last screen clear, without status lines.
  std::string screen() const;
  /// The status lines drawn since the mark, in order.
  std::vector<std::string> status_lines() const;
  /// Waits until a status line drawn since the mark contains `text`.
  bool wait_for_status(std::string_view text, int timeout_ms = kWait);
  /// Waits until the output after the mark, without status lines, contains
  /// `text`.
  bool wait_for(std::string_view text, int timeout_ms = kWait);
  /// Waits until the current screen, without status lines, is exactly `text`.
  bool wait_for_screen(std::string_view text, int timeout_ms = kWait);
  /// Later waits look only at output that comes after this point.
  void mark();
  /// How many times the screen has been cleared.
  size_t clears() const;
  /// Waits until the screen has been cleared at least `count` times.
  bool wait_for_clears(size_t count, int timeout_ms = kWait);
  /// The console's terminal settings as they are now.
  termios console_settings() const;
  /// The console's terminal settings as they were before the program started.
  const termios& console_settings_at_start() const { return console_settings_at_start_; }
  /// Waits until the program is reading a key (echo and line editing off), so
  /// that a key typed now is taken at once and not echoed.
  bool wait_for_key_read(int timeout_ms = kWait);
  /// Types `keys` and waits until the program has read them: its reads
  /// have taken at least as many bytes since, and none wait on the console
  /// (of a line being edited, none of its whole lines). For keys typed where
  /// the program reads nothing else meanwhile, so that the next key comes
  /// after them. Reads Linux's /proc (see harness/linux_only.h).
  bool type_and_wait_read(std::string_view keys, int timeout_ms = kWait);
  /// Types `keys` where the program reads no keys (during a transfer) and
  /// waits until the terminal has taken them in, echoed or not: a key read
  /// that starts afterwards finds them there.
  void type_unread(std::string_view keys);
  /// Waits until the program is blocked in its one waiting call (ppoll) on
  /// `descriptors` descriptors: 1 while it waits for a key or the line, 0
  /// during a timed pause. A descriptor polled for no event, as z88ie
  /// watches its line for a hang-up in every wait for something else, is not
  /// counted. Reads Linux's /proc/PID/syscall, and the entries polled from
  /// /proc/PID/mem: for tests that say Z88_NEEDS_LINUX("/proc").
  bool wait_until_polling(int descriptors, int timeout_ms = kWait);
  /// Waits until the program is blocked in ppoll on entries that satisfy
  /// `done` (called with each set of entries it is seen polling).
  bool wait_until_polling_entries(const std::function<bool(const std::vector<pollfd>&)>& done,
                                  int timeout_ms = kWait);

  // The line, as the Z88 sees it.
  /// Puts bytes on the line towards the program.
  void send_line(std::string_view bytes);
  /// Puts on the line as much of `bytes` as it takes now, never waiting (to
  /// keep a line always ready); returns how many it took.
  size_t offer_line(std::string_view bytes);
  /// Everything the program has written to the line.
  std::string line_received() const;
  /// Waits until the program has written at least `count` bytes.
  bool wait_for_line(size_t count, int timeout_ms = kWait);
  /// Waits until the program has written bytes that end with `suffix`.
  bool wait_for_line_ending(std::string_view suffix, int timeout_ms = kWait);
  /// Waits until the program has taken all that was put on the line.
  bool wait_line_drained(int timeout_ms = kWait);
  /// Hangs up the line once what was sent has been taken.
  void close_line();
  /// The path of the line's device, for a program that opens it itself.
  std::string line_path() const;
  /// The line's terminal settings as they are now.
  termios line_settings() const;
  /// Starts `program` on the line's far end (see SessionOptions::
  /// line_for_peers), in `directory`, with the line on its descriptor 3 and
  /// the file `standard_input` as its standard input.
  std::unique_ptr<Peer> start_peer(const std::string& program,
                                   const std::vector<std::string>& arguments,
                                   const std::string& directory,
                                   const std::string& standard_input = "/dev/null");

  // The process.
  pid_t pid() const { return pid_; }
  /// Waits for the program to end. Returns its exit status, 1000 + the
  /// signal number if a signal killed it, or -1 if it is still running.
  /// Once it has ended, output() holds all the program wrote.
  int wait_exit(int timeout_ms = kWait);
  void signal(int signal_number);
  /// Waits until the program is stopped (by Ctrl-Z or a stop signal), as
  /// Linux's /proc shows it.
  bool wait_until_stopped(int timeout_ms = kWait);
  /// Waits until the program has ended, without collecting its status (so
  /// that the console may be set going again before wait_exit settles it),
  /// as Linux's /proc shows it.
  bool wait_until_ended(int timeout_ms = kWait);
  const std::string& directory() const { return directory_; }
  /// The path of `name` in the program's working directory.
  std::string path(std::string_view name) const;

 private:
  std::string directory_;
  bool own_directory_ = false;
  int console_master_ = -1;
  int console_slave_ = -1;
  termios console_settings_at_start_ = {};
  int line_master_ = -1;
  int line_slave_ = -1;
  bool line_for_peers_ = false;
  pid_t pid_ = -1;
  // With as_job: the session leader, the program's parent, which passes the
  // program's wait status on through status_pipe_.
  pid_t leader_ = -1;
  int status_pipe_ = -1;
  /// Waits until the program's state (as /proc shows it) satisfies `done`;
  /// 0 when it has no state any more.
  template <typename Predicate>
  bool wait_for_state(Predicate done, int timeout_ms) const;
  int exit_status_ = -1;
  size_t mark_ = 0;
  Collector console_;
  Collector line_;
};

/// The main menu exactly as the program draws it.
extern const char* const kMainMenu;

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_SESSION_H_
