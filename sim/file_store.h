#ifndef Z88IE_SIM_FILE_STORE_H_
#define Z88IE_SIM_FILE_STORE_H_

#include <string>
#include <string_view>

namespace z88sim {

/// The file name a Z88 name is stored under: its last '/' component.
/// Empty when that is empty, "." or "..", which cannot be stored.
std::string stored_name(std::string_view z88_name);

/// The name a host file is sent under when the user gives none:
/// ":RAM.0/" and the file's base name.
std::string default_z88_name(std::string_view path);

/// Writes `data` to `folder`/`name`, replacing a file of that name.
/// Returns false with a reason in `error` when it cannot.
bool store_file(const std::string& folder, const std::string& name, std::string_view data,
                std::string& error);

/// Reads a whole file; false with a reason in `error` when it cannot.
bool load_file(const std::string& path, std::string& data, std::string& error);

}  // namespace z88sim

#endif  // Z88IE_SIM_FILE_STORE_H_
