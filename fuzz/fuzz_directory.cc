/*
 * Builds a `work` directory inside a fresh mkdtemp parent and enters it; the checks and the
 * clearing act on "." and the saved parent path, so enter_scratch_directory must run first.
 */
#include "fuzz/fuzz_directory.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "fuzz/fuzz_console.h"

namespace {

// Absolute, so it still resolves after the chdir into `work`.
std::string parent;

std::vector<std::string> entries_of(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  require(dir != nullptr, "a scratch directory cannot be read");
  while (dirent* entry = readdir(dir)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

}  // namespace

void enter_scratch_directory() {
  char pattern[] = "/tmp/z88ie-fuzz-XXXXXX";
  require(mkdtemp(pattern) != nullptr, "no scratch directory");
  parent = pattern;
  const std::string work = parent + "/work";
  require(mkdir(work.c_str(), 0700) == 0 && chdir(work.c_str()) == 0, "no working directory");
}

std::vector<std::string> working_directory_entries() { return entries_of("."); }

bool nothing_beside_working_directory() {
  const std::vector<std::string> names = entries_of(parent);
  return names.size() == 1 && names[0] == "work";
}

void empty_working_directory() {
  // unlink fails on a folder and the result is ignored, so folders stay.
  for (const std::string& name : working_directory_entries()) unlink(name.c_str());
}

void clear_working_directory() {
  // The names are collected before anything is removed, so no directory is changed while being
  // read.
  for (const std::string& name : working_directory_entries()) std::filesystem::remove_all(name);
}
