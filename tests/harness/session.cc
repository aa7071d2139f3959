#include "harness/session.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__linux__)
#include <sys/syscall.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "harness/child_process.h"
#include "harness/linux_only.h"
#include "harness/peer.h"
#include "harness/screens.h"
#include "platform/pseudo_terminal.h"

namespace z88test {

namespace {

constexpr std::string_view kClearBytes = "\f\x1b[H\x1b[2J";

void open_pty(int* master, int* slave) {
  std::string name;
  if (!open_pseudo_terminal(master, slave, &name)) {
    throw std::runtime_error("openpty failed");
  }
}

// The program's process: the console, the line and the other descriptors
// put in place, then the program.
[[noreturn]] void run_program(const SessionOptions& options, const std::string& directory,
                              int console_slave, int line_slave) {
  std::string line_path = line_slave >= 0 && options.line_as_device ? ttyname(line_slave) : "";
  if (!line_path.empty() && !options.line_device_link.empty()) line_path = options.line_device_link;
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGPIPE, SIGXFSZ}) {
    ::signal(s, SIG_DFL);
  }
  dup2(console_slave, 0);
  if (!options.standard_input.empty()) {
    int input = open(options.standard_input.c_str(), O_RDONLY);
    if (input < 0) _exit(125);
    dup2(input, 0);
  }
  if (options.standard_output == kConsoleOutput) {
    dup2(console_slave, 1);
  } else if (options.standard_output == kClosedOutput) {
    close(1);
  } else {
    dup2(options.standard_output, 1);
  }
  dup2(console_slave, 2);
  for (const std::string& variable : options.environment) putenv(strdup(variable.c_str()));
  if (line_slave >= 0 && !options.line_as_device) {
    int line = line_slave;
    if (options.line_open_flags != O_RDWR) {
      line = open(ttyname(line_slave), options.line_open_flags | O_NOCTTY);
      if (line < 0) _exit(125);
    }
    dup2(line, 3);
  } else {
    close(3);
  }
  for (int fd = 4; fd < 1024; ++fd) close(fd);
  limit_file_size(options.file_size_limit);
  become_user(options.user);
  std::vector<std::string> arguments = options.arguments;
  if (!line_path.empty()) arguments.insert(arguments.begin(), line_path);
  if (options.pending_signal != 0) {
    // A blocked signal stays pending across exec.
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, options.pending_signal);
    sigprocmask(SIG_BLOCK, &held, nullptr);
    raise(options.pending_signal);
  }
  run_program_in(directory, options.program, arguments);
}

// The child of the test: the console's session leader. It is the program
// itself, or with as_job the program's parent, as a shell is: it puts the
// program in the console's foreground and passes its wait status on.
[[noreturn]] void run_child(const SessionOptions& options, const std::string& directory,
                            int console_slave, int line_slave, int status_pipe) {
  setsid();
  ioctl(console_slave, TIOCSCTTY, 0);
  if (!options.as_job) run_program(options, directory, console_slave, line_slave);
  const pid_t program = fork();
  if (program == 0) {
    setpgid(0, 0);
    // From the background, taking the foreground would stop it otherwise.
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigprocmask(SIG_BLOCK, &ttou, nullptr);
    tcsetpgrp(console_slave, getpid());
    run_program(options, directory, console_slave, line_slave);
  }
  int status = 0;
  if (program > 0 && write(status_pipe, &program, sizeof program) == sizeof program) {
    while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
    }
  }
  _exit(write(status_pipe, &status, sizeof status) == sizeof status ? 0 : 1);
}

}  // namespace

const char* const kMainMenu =
    "Z88 Import/Export Support Program\n\n"
    "A) Z88 -> Host Text       F) Z88 -> Host Batch \n"
    "B) Host -> Z88 Text       G) Host -> Z88 Batch \n"
    "C) Z88 -> Host Binary     H) Catalog Batch File\n"
    "D) Host -> Z88 Binary     I) \n"
    "E) Z88 -> Host & Print    J) Set options            X) Exit Program\n";

void Collector::start(int fd, bool terminal_text) {
  fd_ = fd;
  terminal_text_ = terminal_text;
  thread_ = std::thread([this] { run(); });
}

void Collector::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  if (thread_.joinable()) thread_.join();
}

std::string Collector::bytes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return bytes_;
}

void Collector::settle(int writer_fd) {
  // What a pseudo-terminal's slave side writes reaches the master in order,
  // so once a mark written now has been read, so has all written before it.
  static constexpr std::string_view kSettled = "\x1b]z88test-settled\x07";
  if (write(writer_fd, kSettled.data(), kSettled.size()) != static_cast<ssize_t>(kSettled.size())) {
    return;
  }
  wait_until([](const std::string& all) { return all.find(kSettled) != std::string::npos; }, 5000);
  std::lock_guard<std::mutex> lock(mutex_);
  size_t at = bytes_.rfind(kSettled);
  if (at != std::string::npos) bytes_.erase(at, kSettled.size());
}

bool Collector::ended() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return ended_;
}

void Collector::run() {
  char chunk[65536];
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) return;
    }
    pollfd entry = {fd_, POLLIN, 0};
    int ready = poll(&entry, 1, 20);
    if (ready <= 0) continue;
    ssize_t n = read(fd_, chunk, sizeof chunk);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    if (n <= 0) {
      ended_ = true;
      changed_.notify_all();
      return;
    }
    for (ssize_t i = 0; i < n; ++i) {
      char c = chunk[i];
      if (!terminal_text_) {
        bytes_ += c;
        continue;
      }
      if (pending_cr_ && c != '\n') bytes_ += '\r';
      pending_cr_ = (c == '\r');
      if (!pending_cr_) bytes_ += c;
    }
    changed_.notify_all();
  }
}

Session::Session(SessionOptions options) {
  directory_ = options.directory;
  if (directory_.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "z88ie-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    directory_ = pattern;
    own_directory_ = true;
  }
  open_pty(&console_master_, &console_slave_);
  winsize size = {40, options.console_columns, 0, 0};
  ioctl(console_slave_, TIOCSWINSZ, &size);
  tcgetattr(console_slave_, &console_settings_at_start_);
  if (options.with_line && !options.line_from_path.empty()) {
    line_slave_ = open(options.line_from_path.c_str(), O_RDWR | O_NOCTTY);
    if (line_slave_ < 0) {
      throw std::runtime_error("cannot open " + options.line_from_path + ": " + strerror(errno));
    }
  } else if (options.with_line) {
    open_pty(&line_master_, &line_slave_);
    termios settings;
    tcgetattr(line_slave_, &settings);
    cfmakeraw(&settings);
    if (options.line_settings) settings = *options.line_settings;
    tcsetattr(line_slave_, TCSANOW, &settings);
    if (!options.line_for_peers) {
      fcntl(line_master_, F_SETFL, fcntl(line_master_, F_GETFL) | O_NONBLOCK);
    }
  }
  line_for_peers_ = options.line_for_peers;
  if (line_slave_ >= 0 && !options.line_device_link.empty()) {
    const std::filesystem::path link = options.line_device_link;
    std::filesystem::create_directories(link.parent_path());
    std::filesystem::create_symlink(ttyname(line_slave_), link);
  }
  int status_ends[2] = {-1, -1};
  if (options.as_job && pipe(status_ends) != 0) throw std::runtime_error("pipe failed");
  SessionOptions child_options = options;
  child_options.program = program_for_user(options.program, options.user);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    run_child(child_options, directory_, console_slave_, line_slave_, status_ends[1]);
  }
  if (options.as_job) {
    close(status_ends[1]);
    status_pipe_ = status_ends[0];
    leader_ = child;
    if (read(status_pipe_, &pid_, sizeof pid_) != sizeof pid_) {
      throw std::runtime_error("the program could not be started as a job");
    }
  } else {
    pid_ = child;
  }
  console_.start(console_master_, true);
  if (line_master_ >= 0 && !line_for_peers_) line_.start(line_master_, false);
}

Session::~Session() {
  if (pid_ > 0 && exit_status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(leader_ > 0 ? leader_ : pid_, nullptr, 0);
  }
  if (status_pipe_ >= 0) close(status_pipe_);
  console_.stop();
  line_.stop();
  for (int fd : {console_master_, console_slave_, line_master_, line_slave_}) {
    if (fd >= 0) close(fd);
  }
  if (own_directory_) {
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
  }
}

void Session::type(std::string_view keys) {
  size_t written = 0;
  while (written < keys.size()) {
    ssize_t n = write(console_master_, keys.data() + written, keys.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::runtime_error("cannot type on the console");
    written += static_cast<size_t>(n);
  }
}

std::string Session::output() const { return without_status_lines(console_.bytes()); }

std::string Session::raw_output() const { return console_.bytes(); }

std::string Session::screen() const {
  std::string all = output();
  size_t last = all.rfind(kClearBytes);
  return last == std::string::npos ? all : all.substr(last + kClearBytes.size());
}

std::vector<std::string> Session::status_lines() const {
  return z88test::status_lines(std::string_view(console_.bytes()).substr(mark_));
}

bool Session::wait_for_status(std::string_view text, int timeout_ms) {
  const size_t from = mark_;
  return console_.wait_until(
      [&](const std::string& all) {
        if (all.size() < from) return false;
        for (const std::string& line : z88test::status_lines(std::string_view(all).substr(from))) {
          if (line.find(text) != std::string::npos) return true;
        }
        return false;
      },
      timeout_ms);
}

bool Session::wait_for(std::string_view text, int timeout_ms) {
  const size_t from = mark_;
  return console_.wait_until(
      [&](const std::string& all) {
        return all.size() >= from &&
               without_status_lines(std::string_view(all).substr(from)).find(text) !=
                   std::string::npos;
      },
      timeout_ms);
}

bool Session::wait_for_screen(std::string_view text, int timeout_ms) {
  return console_.wait_until(
      [&](const std::string& all) {
        size_t last = all.rfind(kClearBytes);
        size_t start = last == std::string::npos ? 0 : last + kClearBytes.size();
        return without_status_lines(std::string_view(all).substr(start)) == text;
      },
      timeout_ms);
}

void Session::mark() { mark_ = console_.bytes().size(); }

static size_t count_clears(const std::string& all) {
  size_t count = 0;
  for (size_t at = all.find(kClearBytes); at != std::string::npos;
       at = all.find(kClearBytes, at + 1)) {
    ++count;
  }
  return count;
}

size_t Session::clears() const { return count_clears(output()); }

bool Session::wait_for_clears(size_t count, int timeout_ms) {
  return console_.wait_until([&](const std::string& all) { return count_clears(all) >= count; },
                             timeout_ms);
}

termios Session::console_settings() const {
  termios settings;
  tcgetattr(console_slave_, &settings);
  return settings;
}

bool Session::wait_for_key_read(int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (console_settings().c_lflag & (ICANON | ECHO)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

namespace {

// The bytes `pid` has read so far, as its /proc/PID/io counts them; -1 when
// it cannot be read.
long long bytes_read_by(pid_t pid) {
  std::ifstream in(proc_path(pid, "io"));
  std::string field;
  long long value = -1;
  while (in >> field >> value) {
    if (field == "rchar:") return value;
  }
  return -1;
}

// The `count` pollfd entries at `address` in process `pid`, or none when
// they cannot be read.
std::vector<pollfd> entries_of(pid_t pid, unsigned long address, long count) {
  std::ifstream memory(proc_path(pid, "mem"), std::ios::binary);
  std::vector<pollfd> entries(static_cast<size_t>(count));
  memory.seekg(static_cast<std::streamoff>(address));
  if (!memory.read(reinterpret_cast<char*>(entries.data()),
                   static_cast<std::streamsize>(entries.size() * sizeof(pollfd)))) {
    return {};
  }
  return entries;
}

}  // namespace

bool Session::type_and_wait_read(std::string_view keys, int timeout_ms) {
  const long long before = bytes_read_by(pid_);
  type(keys);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Bytes still on their way to the terminal count as none waiting: the
    // count of bytes read tells that they have arrived, and been taken.
    int waiting = 0;
    if (ioctl(console_slave_, FIONREAD, &waiting) == 0 && waiting == 0 &&
        bytes_read_by(pid_) >= before + static_cast<long long>(keys.size())) {
      return true;
    }
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void Session::type_unread(std::string_view keys) {
  type(keys);
  // The kernel passes typed bytes on to the terminal by a worker of its
  // own; a poll of the terminal that finds no input ready to read (as a line
  // not yet ended is not) waits for that worker first.
  pollfd terminal = {console_slave_, POLLIN, 0};
  poll(&terminal, 1, 0);
}

bool Session::wait_until_polling_entries(
    const std::function<bool(const std::vector<pollfd>&)>& done, int timeout_ms) {
  const std::string proc = proc_path(pid_, "syscall");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // The system call number, then its arguments: ppoll's first is the
    // entries, its second their count.
    std::ifstream in(proc);
    long number = -1;
    std::string fds, nfds;
#if defined(__linux__)
    const long ppoll_number = SYS_ppoll;
#else
    const long ppoll_number = -2;  // never: there is no /proc to read
#endif
    if (in >> number >> fds >> nfds && number == ppoll_number) {
      const long count = std::stol(nfds, nullptr, 16);
      const std::vector<pollfd> entries =
          count == 0 ? std::vector<pollfd>{}
                     : entries_of(pid_, std::stoul(fds, nullptr, 16), count);
      if (static_cast<long>(entries.size()) == count && done(entries)) return true;
    }
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool Session::wait_until_polling(int descriptors, int timeout_ms) {
  return wait_until_polling_entries(
      [descriptors](const std::vector<pollfd>& entries) {
        int asking = 0;
        for (const pollfd& entry : entries) asking += entry.events != 0 ? 1 : 0;
        return asking == descriptors;
      },
      timeout_ms);
}

void Session::send_line(std::string_view bytes) {
  if (line_master_ < 0) throw std::runtime_error("the session has no line");
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = write(line_master_, bytes.data() + written, bytes.size() - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
      throw std::runtime_error("cannot write to the line");
    }
    pollfd entry = {line_master_, POLLOUT, 0};
    if (poll(&entry, 1, 20000) == 0) throw std::runtime_error("the program stopped reading");
  }
}

size_t Session::offer_line(std::string_view bytes) {
  if (line_master_ < 0) throw std::runtime_error("the session has no line");
  const ssize_t n = write(line_master_, bytes.data(), bytes.size());
  return n > 0 ? static_cast<size_t>(n) : 0;
}

std::string Session::line_received() const { return line_.bytes(); }

bool Session::wait_for_line(size_t count, int timeout_ms) {
  return line_.wait_until([&](const std::string& all) { return all.size() >= count; }, timeout_ms);
}

bool Session::wait_for_line_ending(std::string_view suffix, int timeout_ms) {
  return line_.wait_until([&](const std::string& all) { return all.ends_with(suffix); },
                          timeout_ms);
}

bool Session::wait_line_drained(int timeout_ms) {
  // Bytes written to the master reach the slave's queue a moment later, by
  // way of a kernel worker that a loaded machine may run late. A poll of the
  // slave that finds no input waits for that worker (and reads nothing);
  // beyond that, an empty queue counts only once it has stayed empty for a
  // while, so that a hang-up cannot throw away bytes still on their way.
  constexpr auto kSettled = std::chrono::milliseconds(50);
  const auto now = [] { return std::chrono::steady_clock::now(); };
  const auto deadline = now() + std::chrono::milliseconds(timeout_ms);
  auto empty_since = now();
  for (;;) {
    pollfd slave = {line_slave_, POLLIN, 0};
    poll(&slave, 1, 0);
    int pending = 0;
    ioctl(line_slave_, FIONREAD, &pending);
    if (pending != 0) empty_since = now();
    if (now() - empty_since >= kSettled) return true;
    if (now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

void Session::close_line() {
  if (line_master_ < 0) return;
  wait_line_drained();
  line_.stop();
  close(line_master_);
  line_master_ = -1;
}

std::string Session::line_path() const {
  if (line_slave_ < 0) throw std::runtime_error("the session has no line");
  return ttyname(line_slave_);
}

termios Session::line_settings() const {
  termios settings;
  tcgetattr(line_slave_, &settings);
  return settings;
}

std::unique_ptr<Peer> Session::start_peer(const std::string& program,
                                          const std::vector<std::string>& arguments,
                                          const std::string& directory,
                                          const std::string& standard_input) {
  if (line_master_ < 0 || !line_for_peers_) {
    throw std::runtime_error("the session keeps no line for peers");
  }
  return std::make_unique<Peer>(program, arguments, line_master_, directory, standard_input);
}

int Session::wait_exit(int timeout_ms) {
  if (exit_status_ >= 0) return exit_status_;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    const pid_t child = leader_ > 0 ? leader_ : pid_;
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child && leader_ > 0 &&
        read(status_pipe_, &status, sizeof status) != sizeof status) {
      status = 0xFF00;  // an exit status of 255: the leader lost the program's
    }
    if (done == child) {
      exit_status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 1000 + WTERMSIG(status);
      console_.settle(console_slave_);
      return exit_status_;
    }
    if (std::chrono::steady_clock::now() > deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

void Session::signal(int signal_number) { kill(pid_, signal_number); }

template <typename Predicate>
bool Session::wait_for_state(Predicate done, int timeout_ms) const {
  const std::string proc = proc_path(pid_, "stat");
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // "pid (name) state ...": the state follows the name's closing bracket.
    std::ifstream in(proc);
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t name_end = stat.rfind(')');
    const char state =
        name_end != std::string::npos && name_end + 2 < stat.size() ? stat[name_end + 2] : 0;
    if (done(state)) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

bool Session::wait_until_stopped(int timeout_ms) {
  return wait_for_state([](char state) { return state == 'T'; }, timeout_ms);
}

bool Session::wait_until_ended(int timeout_ms) {
  if (exit_status_ >= 0) return true;
  return wait_for_state([](char state) { return state == 'Z' || state == 0; }, timeout_ms);
}

std::string Session::path(std::string_view name) const {
  return (std::filesystem::path(directory_) / name).string();
}

}  // namespace z88test
