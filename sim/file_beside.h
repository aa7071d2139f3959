#ifndef Z88IE_SIM_FILE_BESIDE_H_
#define Z88IE_SIM_FILE_BESIDE_H_

#include <sys/stat.h>

#include <string>
#include <string_view>

namespace z88sim {

/// A received file written under a hidden name of its own beside the name
/// it is to have, and renamed to that name only once all of it is on disk.
/// A file that cannot be stored so leaves nothing of itself, and a file it
/// was to replace stays as it was. The hidden name starts with '.', which
/// no Z88 name does, so it is never the name of a received file.
class FileBeside {
 public:
  FileBeside() = default;
  /// Removes the hidden file unless it was put in place.
  ~FileBeside();
  FileBeside(const FileBeside&) = delete;
  FileBeside& operator=(const FileBeside&) = delete;

  /// Creates the hidden file in the folder open as `directory`; false with
  /// errno set when it cannot.
  bool create(int directory);
  /// Gives the hidden file the permission bits, and the owner where the
  /// process may set it, of the file `old` it is to replace.
  void take_over(const struct stat& old);
  /// Writes all of `data`; false with errno set when the host cannot.
  bool write_all(std::string_view data);
  /// Puts the file, on disk and closed, in place under `name` in the same
  /// folder, replacing whatever is there (a link itself, never what it
  /// points to); false with errno set, the hidden file gone, when it cannot.
  bool put_in_place(const char* name);

 private:
  int directory_ = -1;
  int fd_ = -1;
  std::string name_;
};

}  // namespace z88sim

#endif  // Z88IE_SIM_FILE_BESIDE_H_
