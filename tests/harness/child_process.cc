#include "harness/child_process.h"

#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace z88test {

void limit_file_size(long bytes) {
  if (bytes < 0) return;
  rlimit limit = {static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
  setrlimit(RLIMIT_FSIZE, &limit);
}

int effective_user(int user) {
  return user >= 0 && geteuid() == 0 ? user : static_cast<int>(geteuid());
}

void become_user(int user) {
  if (user < 0 || geteuid() != 0) return;
  if (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0) _exit(124);
}

void run_program_in(const std::string& directory, const std::string& program,
                    const std::vector<std::string>& arguments) {
  if (chdir(directory.c_str()) != 0) _exit(126);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  _exit(127);
}

}  // namespace z88test
