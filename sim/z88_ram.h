#ifndef Z88IE_SIM_Z88_RAM_H_
#define Z88IE_SIM_Z88_RAM_H_

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace z88sim {

// The popdown's folder (--dir) is the Z88's RAM device: its files and
// folders are the Z88's, named from its root. Nothing here reads or makes
// anything outside it: a symbolic link is never followed, and neither '.'
// nor '..' names a folder.

/// The device a name without one is on.
constexpr const char* kRamDevice = ":RAM.0";

/// A file a Send finds in the RAM.
struct RamFile {
  std::string path;      ///< below the folder: "DOCS/D2.TXT"
  std::string z88_name;  ///< its full name, sent after ESC N: ":RAM.0/DOCS/D2.TXT"
  std::string data;
};

/// Adds to `files` what the Z88's Send of `typed` sends from `folder`, in
/// the order it sends them. A name without a device is on :RAM.0, and
/// every name is taken from the root (the Panel's Default directory as it
/// leaves the factory): `NOTE.TXT`, `DOCS/A.TXT`, `:RAM.0/DOCS/A.TXT`.
/// Wildcards: '*' (any characters) and '?' (one) within a part, and an
/// empty part ("//") for any depth of folders: `*` sends the files of the
/// root, `DOCS/*` those directly in DOCS, `A//*` those of A and of every
/// folder below it, `//*` every file. Files of one folder go newest first
/// (by modification time), and a folder's contents go where the folder
/// stands among them: one walk of the tree. A folder is never sent itself:
/// its name gives the Z88's "File type mismatch". False, with `files` as it
/// was and the reason in `error`, when nothing can be sent.
bool find_sent_files(const std::string& folder, std::string_view typed, std::vector<RamFile>& files,
                     std::string& error);

/// The Filer's Create Directory: makes the folder `typed`, a full name
/// (`:RAM.0/A/B`) or one taken from the root (`A/B`), whose parent must be
/// there. Sets `full_name` to its full name. False with the reason in
/// `error`: the Filer's "Already exists" for one that exists, a full name
/// of 50 characters or more, a part that is no Z88 name.
bool make_ram_folder(const std::string& folder, std::string_view typed, std::string& full_name,
                     std::string& error);

/// A file or folder of the RAM, for the popdown's listing.
struct RamEntry {
  std::string path;  ///< below the folder; a folder's ends with '/'
  off_t size = 0;    ///< a file's bytes
  bool is_folder = false;
};

/// Every file and folder of the RAM, by name, each folder before what it
/// holds; false with the reason in `error` when the folder cannot be read.
bool list_ram(const std::string& folder, std::vector<RamEntry>& entries, std::string& error);

}  // namespace z88sim

#endif  // Z88IE_SIM_Z88_RAM_H_
