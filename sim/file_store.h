#ifndef Z88IE_SIM_FILE_STORE_H_
#define Z88IE_SIM_FILE_STORE_H_

#include <string>
#include <string_view>

#include "z88/name_rule.h"

namespace z88sim {

/// The name a host file is sent under when the user gives none:
/// ":RAM.0/" and the file's base name.
std::string default_z88_name(std::string_view path);

/// Makes `folder` and every folder above it that is missing, as mkdir -p
/// does. False with a reason in `error` when it cannot.
bool make_folder(const std::string& folder, std::string& error);

enum class StoreResult {
  kStored,
  kFileNotFound,      ///< a directory of the path is not there: the Z88's "File not found"
  kFileTypeMismatch,  ///< the name is a folder's: the Z88's "File type mismatch"
  kFailed,            ///< the host could not write it; `error` says why
};

/// Looks, writing nothing, whether a file received under `path` can be
/// stored in `folder` as the Z88 would store it: kStored when its
/// directories are there and its name is not a folder's, or the refusal
/// the Z88 gives. kFailed only when the host cannot look (`error` says why).
StoreResult check_place(const std::string& folder, const Z88Path& path, std::string& error);

/// Writes `data` to `path` under `folder`, replacing a file of that name
/// only once all of it is written: a file not stored leaves nothing of
/// itself, and the file it was to replace stays as it was. A replaced file
/// keeps its permission bits. Each directory of the path must already be
/// there and be a directory of its own: a symbolic link among them counts
/// as missing, and a link of the file's name is replaced, never written
/// through, so nothing received is ever written outside `folder`.
StoreResult store_file(const std::string& folder, const Z88Path& path, std::string_view data,
                       std::string& error);

/// Reads a whole file; false with a reason in `error` when it cannot.
bool load_file(const std::string& path, std::string& data, std::string& error);

/// Reads the whole file `name` of the folder open as `directory`, never
/// through a symbolic link; `shown` names it in `error`.
bool load_file_in(int directory, const std::string& name, const std::string& shown,
                  std::string& data, std::string& error);

}  // namespace z88sim

#endif  // Z88IE_SIM_FILE_STORE_H_
