#ifndef Z88IE_BENCH_CHILD_PROCESS_H_
#define Z88IE_BENCH_CHILD_PROCESS_H_

#include <sys/types.h>

#include <string>
#include <vector>

/// What the child was given: its standard input and output, and the line on
/// descriptor 3 (-1: none), all left open in the parent.
struct ChildFiles {
  int input = -1;
  int output = -1;
  int line = -1;
};

/// A started child: the process, and where its peak memory will be told.
struct Child {
  pid_t pid = -1;
  std::string report;
};

/// Starts `argv` in `directory` with `files`, through the small
/// peak_memory process that measures it. Exits the benchmark on failure.
Child start_child(const std::vector<std::string>& argv, const std::string& directory,
                  const ChildFiles& files);

/// How a child ended.
struct ChildEnd {
  int status = -1;    ///< exit status, or 1000 + the signal that ended it
  long peak_kib = 0;  ///< its peak resident memory
};

/// Waits for the child to end.
ChildEnd wait_child(const Child& child);

/// Seconds on the monotonic clock.
double now_seconds();

/// Writes all of `bytes` to `fd`, waiting as needed.
void write_all(int fd, const std::string& bytes);

/// A pseudo-terminal in raw mode, as the line is set up. `far` is the side
/// the program or cat reads, `near` the side the benchmark writes.
struct RawTerminal {
  int near = -1;
  int far = -1;
};
RawTerminal open_raw_terminal();

/// Ends the benchmark with `what`.
[[noreturn]] void fail(const std::string& what);

#endif  // Z88IE_BENCH_CHILD_PROCESS_H_
