#ifndef Z88IE_Z88BATCH_HOST_PATH_H_
#define Z88IE_Z88BATCH_HOST_PATH_H_

#include <string>
#include <string_view>
#include <vector>

/// The host path a Z88 name is kept under below the folder it is extracted
/// into, as its parts: the device's leading colon dropped
/// (":RAM.0/LETTERS/NOTE.TXT" gives RAM.0, LETTERS, NOTE.TXT), a name
/// without a device split as it is. Returns why the name cannot stay inside
/// that folder (an absolute name, an empty part, "." or ".."), or an empty
/// text with `parts` filled.
std::string host_path_parts(std::string_view z88_name, std::vector<std::string>& parts);

/// Opens the folder `name` in the open folder `parent` to read, never
/// through a symbolic link (ELOOP or ENOTDIR then). Returns the descriptor,
/// or -1 with errno set.
int open_folder_in(int parent, const std::string& name);

/// Opens the folders `folders` one below the other, starting in the open
/// folder `top`, making each that is missing. Each level is opened relative
/// to the one above and no symbolic link is followed, so what is opened
/// lies inside `top` whatever the tree holds. Returns the last folder's
/// descriptor (a new one, `top` itself for no folders: not to be closed
/// then), or -1 with `failed` naming the folder that failed (its path below
/// `top`) and `problem` saying why.
int open_folders(int top, const std::vector<std::string>& folders, std::string& failed,
                 std::string& problem);

/// Opens the existing folders `folders` one below the other, starting in
/// the open folder `top`, for reading: each level relative to the one above,
/// and no symbolic link followed, so that what is opened lies inside `top`
/// even when the tree changes meanwhile. Makes none. Returns a new
/// descriptor of the last folder (of `top` for no folders), or -1 with
/// `failed` naming the folder that failed (its path below `top`) and
/// `problem` saying why: "it is a symbolic link", or the system's reason.
int open_existing_folders(int top, const std::vector<std::string>& folders, std::string& failed,
                          std::string& problem);

#endif  // Z88IE_Z88BATCH_HOST_PATH_H_
