#ifndef Z88IE_TESTS_HARNESS_CHILD_PROCESS_H_
#define Z88IE_TESTS_HARNESS_CHILD_PROCESS_H_

#include <string>
#include <vector>

namespace z88test {

// The last steps of a child process the harness forks to run a program.

/// Limits the size of any file written to `bytes`, as `ulimit -f` does.
/// SIGXFSZ keeps its default action, which kills the process at the first
/// write past the limit: the programs ignore it themselves, so that the
/// write fails as on a full disk. Negative: no limit.
void limit_file_size(long bytes);

/// A user without privileges, to run a program as when the tests run as
/// root, so that file permissions bind it as they bind any user.
constexpr int kUnprivilegedUser = 65534;

/// The user the program's files belong to when it runs as `user` (see
/// become_user): `user` itself as root, else the tests' own user.
int effective_user(int user);

/// The path to run `program` by as `user`: the program itself, or, when the
/// tests run as root and `user` is not negative, a copy of it in a folder
/// any user may enter, since the build may sit below one only root may
/// (a checkout in a private temporary folder). Call it before forking.
std::string program_for_user(const std::string& program, int user);

/// When the tests run as root and `user` is not negative, takes that user's
/// id as the process's user and group, with no supplementary groups. Exits
/// with 124 when it cannot.
void become_user(int user);

/// Goes into `directory` and runs `program` with `arguments`. Exits with 126
/// when the directory cannot be entered, 127 when the program cannot run.
[[noreturn]] void run_program_in(const std::string& directory, const std::string& program,
                                 const std::vector<std::string>& arguments);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_CHILD_PROCESS_H_
