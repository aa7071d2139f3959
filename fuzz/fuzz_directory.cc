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

// libFuzzer ends a run that found nothing with exit(), so the scratch
// directory goes with it; one that found something ends at once, leaving
// it for scripts/fuzz, which gives each target a temporary folder of its
// own, to remove.
void remove_scratch_directory() {
  std::error_code ignored;
  std::filesystem::current_path("/", ignored);
  std::filesystem::remove_all(parent, ignored);
}

}  // namespace

void enter_scratch_directory() {
  // Under TMPDIR, as every other temporary file goes.
  std::string pattern = (std::filesystem::temp_directory_path() / "z88ie-fuzz-XXXXXX").string();
  require(mkdtemp(pattern.data()) != nullptr, "no scratch directory");
  parent = pattern;
  require(atexit(remove_scratch_directory) == 0, "the scratch directory cannot be removed at exit");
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
