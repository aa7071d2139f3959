#include "harness/child_process.h"

#include <grp.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <stdexcept>

namespace z88test {

namespace {

// The folder of the copies, removed when the tests end.
class SharedPrograms {
 public:
  ~SharedPrograms() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  std::string copy_of(const std::string& program) {
    if (auto found = copies_.find(program); found != copies_.end()) return found->second;
    if (folder_.empty()) {
      char name[] = "/tmp/z88test-programs-XXXXXX";
      if (mkdtemp(name) == nullptr || chmod(name, 0755) != 0) {
        throw std::runtime_error("cannot make a folder for the programs");
      }
      folder_ = name;
    }
    const std::string copy = folder_ + "/" + std::filesystem::path(program).filename().string();
    std::filesystem::copy_file(program, copy, std::filesystem::copy_options::overwrite_existing);
    chmod(copy.c_str(), 0755);
    return copies_[program] = copy;
  }

 private:
  std::string folder_;
  std::map<std::string, std::string> copies_;
};

}  // namespace

std::string program_for_user(const std::string& program, int user) {
  if (user < 0 || geteuid() != 0) return program;
  static SharedPrograms shared;
  return shared.copy_of(program);
}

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
  if (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(user)) != 0 ||
      setuid(static_cast<uid_t>(user)) != 0)
    _exit(124);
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
