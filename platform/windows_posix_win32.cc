/*
 * Carries out POSIX file, folder, signal and terminal calls on Windows through Win32 calls and C
 * library descriptors. A call that takes a name first goes through path_in, which converts it to
 * UTF-16 and, for an open folder, joins it to the path the folder has now; open_path,
 * status_of_path or a single Win32 function then does the work. The folder's descriptor must stay
 * open while such a path is in use, since the open handle is what holds the folder in place. Win32
 * errors reach the caller as errno values through errno_of.
 */
#include <windows.h>
// After windows.h, which the header's names would otherwise rename.
#include <stdarg.h>
#include <string.h>
#include <sys/ioctl.h>

#include <string>
#include <string_view>

#include "platform/windows_posix.h"

namespace {

// Standard input and output carry bytes as they are, as on the other
// systems: a batch file through a pipe, the listing byte for byte.
const bool binary_streams = [] {
  // In text mode the C library would write "\n" as "\r\n" and take Ctrl-Z as the end of input.
  // _fmode makes binary the default for files opened later without a mode of their own.
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
  _setmode(2, _O_BINARY);
  _fmode = _O_BINARY;
  return true;
}();

// Several Windows errors share one errno: a file that another program holds without sharing
// (ERROR_SHARING_VIOLATION) reads as EACCES, just like a refused permission. A code not listed
// becomes EIO.
int errno_of(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
      return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
      return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return EEXIST;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
      return EINVAL;
    case ERROR_DIRECTORY:
      return ENOTDIR;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
      return ENAMETOOLONG;
    case ERROR_NOT_SAME_DEVICE:
      return EXDEV;
    case ERROR_DIR_NOT_EMPTY:
      return ENOTEMPTY;
    case ERROR_CANT_RESOLVE_FILENAME:
      return ELOOP;
    case ERROR_INVALID_HANDLE:
      return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return ENOMEM;
    // POSIX link gives EPERM on a file system without hard links, so linkat's callers see the same
    // value here.
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
      return EPERM;
    default:
      return EIO;
  }
}

// Call it straight after the Win32 call that failed: another one in between, even CloseHandle, may
// replace the last error. The -1 lets a caller return the result directly.
int fail_with_last_error() {
  errno = errno_of(GetLastError());
  return -1;
}

// Converts in two passes, the first only to learn the size. Bytes that are not valid UTF-8 give
// false instead of replacement characters, which could make two different names one. Empty text is
// answered first because MultiByteToWideChar treats a length of 0 as an error. Sets no errno; that
// is left to the caller.
bool to_wide(std::string_view text, std::wstring& out) {
  out.clear();
  if (text.empty()) return true;
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                       static_cast<int>(text.size()), nullptr, 0);
  if (size <= 0) return false;
  out.resize(static_cast<size_t>(size));
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                      out.data(), size);
  return true;
}

// The length -1 makes the size count the closing null: "ab" gives 3, so the string is made 2 long
// and the second pass writes the null over the string's own terminator. An unpaired surrogate
// comes out as the replacement character.
std::string to_utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return "";
  std::string out(static_cast<size_t>(size - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
  return out;
}

// The handle still belongs to the descriptor: end it with close, not CloseHandle. A descriptor
// that is not open gives INVALID_HANDLE_VALUE, which callers turn into EBADF.
HANDLE handle_of(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// The full path of the folder open as `fd`, as Windows names it now
// (\\?\C:\...), so that a name joined to it is taken as it is.
bool folder_path(int fd, std::wstring& path) {
  const HANDLE folder = handle_of(fd);
  if (folder == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return false;
  }
  wchar_t buffer[32768];
  // On success the length leaves out the closing null; when the buffer is too small it is the size
  // needed, so 32768 or more means that nothing was written.
  const DWORD length = GetFinalPathNameByHandleW(folder, buffer, 32768, FILE_NAME_NORMALIZED);
  if (length == 0 || length >= 32768) {
    fail_with_last_error();
    return false;
  }
  path.assign(buffer, length);
  return true;
}

// The path of `name` in the open folder `directory`, or in the working
// directory for AT_FDCWD. In a folder, each part of the name ('/' between
// them) must be one name: no "..", no '\' and no ':', so that nothing
// outside the folder is reached.
bool path_in(int directory, const char* name, std::wstring& path) {
  if (directory == AT_FDCWD) {
    // A path from the working directory is taken whole: drive letters, '\' and ".." are all
    // allowed, and Windows resolves them.
    if (!to_wide(name, path) || path.empty()) {
      errno = path.empty() ? ENOENT : EINVAL;
      return false;
    }
    return true;
  }
  if (!folder_path(directory, path)) return false;
  std::string_view rest = name;
  while (!rest.empty()) {
    // Empty parts and "." are dropped here because Windows does not tidy a path that starts with
    // \\?\. For example, "a//./b" adds \a\b, "/a" still lands inside the folder, and "" or "."
    // gives the folder itself.
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    std::wstring wide;
    // Splitting at '/' does not see a '\' inside a part, so "x\..\y" would otherwise pass as one
    // name, and "a:b" would name stream b of file a.
    if (part == ".." || part.find_first_of("\\:") != std::string_view::npos ||
        !to_wide(part, wide)) {
      errno = EINVAL;
      return false;
    }
    path += L'\\';
    path += wide;
  }
  return true;
}

// A FILETIME counts steps of 100 ns from 1601, and the number subtracted is that count at the
// start of 1970. 116444736015000000 leaves 15000000, which is 1 second. The subtraction is signed
// so that a time before 1970 comes out negative.
time_t unix_time(const FILETIME& time) {
  const ULONGLONG ticks = (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  return static_cast<time_t>((static_cast<long long>(ticks) - 116444736000000000LL) / 10000000LL);
}

// The permission bits come from the read-only attribute alone: a file is 0666 or 0444, a folder
// 0777 or 0555. A link is tested first because a link to a folder carries the directory attribute
// too.
void fill_status(const BY_HANDLE_FILE_INFORMATION& info, bool link, struct z88_stat* status) {
  *status = {};
  const DWORD attributes = info.dwFileAttributes;
  const unsigned write = (attributes & FILE_ATTRIBUTE_READONLY) ? 0 : 0222;
  if (link) {
    status->st_mode = static_cast<mode_t>(S_IFLNK | 0777);
  } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    status->st_mode = static_cast<mode_t>(S_IFDIR | 0555 | write);
  } else {
    status->st_mode = static_cast<mode_t>(S_IFREG | 0444 | write);
  }
  status->st_dev = info.dwVolumeSerialNumber;
  // The two halves make one number: high 1 and low 2 give 0x100000002.
  status->st_ino = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
  status->st_nlink = info.nNumberOfLinks;
  // The same number as geteuid returns, so every file appears to be the user's own.
  status->st_uid = 1;
  status->st_gid = 1;
  status->st_size =
      static_cast<int64_t>((static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
  status->st_atime = unix_time(info.ftLastAccessTime);
  status->st_mtime = unix_time(info.ftLastWriteTime);
  // This is the time of creation, not of the last status change as on POSIX systems.
  status->st_ctime = unix_time(info.ftCreationTime);
  const ULONGLONG ticks = (static_cast<ULONGLONG>(info.ftLastWriteTime.dwHighDateTime) << 32) |
                          info.ftLastWriteTime.dwLowDateTime;
  status->st_mtim.tv_sec = status->st_mtime;
  // The part of a second that unix_time drops: a remainder of 5000000 steps is 500000000 ns.
  status->st_mtim.tv_nsec = static_cast<long>(ticks % 10000000ULL) * 100L;
}

// The status of what `file` is open on; `no_follow`: it was opened without
// following a reparse point, which is then the link itself.
int status_of_handle(HANDLE file, bool no_follow, struct z88_stat* status) {
  // The type is asked first because consoles and pipes have no file information to read. They get
  // only a mode and a link count, with the other fields zero.
  const DWORD type = GetFileType(file);
  if (type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE) {
    *status = {};
    status->st_mode = static_cast<mode_t>((type == FILE_TYPE_CHAR ? S_IFCHR : S_IFIFO) | 0666);
    status->st_nlink = 1;
    return 0;
  }
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(file, &info)) return fail_with_last_error();
  fill_status(info, no_follow && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT), status);
  return 0;
}

// Asking for the attributes alone, and sharing everything, lets the status be read while other
// programs have the file open. FILE_FLAG_BACKUP_SEMANTICS is needed for CreateFileW to open a
// folder at all.
int status_of_path(const std::wstring& path, bool no_follow, struct z88_stat* status) {
  const HANDLE file = CreateFileW(
      path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
      nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | (no_follow ? FILE_FLAG_OPEN_REPARSE_POINT : 0), nullptr);
  if (file == INVALID_HANDLE_VALUE) return fail_with_last_error();
  const int result = status_of_handle(file, no_follow, status);
  CloseHandle(file);
  return result;
}

// Asks the open handle, not the path, so the answer is about the very file that was opened even if
// the name has since changed hands.
bool is_reparse_point(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(file, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Returns a descriptor that owns the Windows handle, so close ends both. Folders and files take
// separate branches because they need different access, sharing and checks.
int open_path(const std::wstring& path, int flags, mode_t mode) {
  const bool no_follow = flags & O_NOFOLLOW;
  // Opens the link itself so that it can be recognized and refused below. Without the flag Windows
  // would follow it and the handle would show only the target.
  const DWORD follow = no_follow ? FILE_FLAG_OPEN_REPARSE_POINT : 0;
  HANDLE file;
  if (flags & O_DIRECTORY) {
    // Shared for reading and writing but not for deleting: while it is
    // open the folder cannot be renamed, removed or replaced by a link, so
    // a path made from it stays inside it.
    file = CreateFileW(path.c_str(), FILE_LIST_DIRECTORY | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS | follow, nullptr);
    if (file == INVALID_HANDLE_VALUE) return fail_with_last_error();
    BY_HANDLE_FILE_INFORMATION info;
    // The reason is kept in a variable so that errno is set after CloseHandle. The link test comes
    // before the folder test, so a link to a folder gives ELOOP with O_NOFOLLOW.
    int refused = 0;
    if (!GetFileInformationByHandle(file, &info)) {
      refused = errno_of(GetLastError());
    } else if (no_follow && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      refused = ELOOP;
    } else if (!(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      refused = ENOTDIR;
    }
    if (refused != 0) {
      CloseHandle(file);
      errno = refused;
      return -1;
    }
  } else {
    DWORD access = 0;
    int crt = _O_BINARY;
    switch (flags & O_ACCMODE) {
      case O_WRONLY:
        access = GENERIC_WRITE;
        crt |= _O_WRONLY;
        break;
      case O_RDWR:
        access = GENERIC_READ | GENERIC_WRITE;
        crt |= _O_RDWR;
        break;
      default:
        access = GENERIC_READ;
        crt |= _O_RDONLY;
    }
    // O_EXCL is tested before O_TRUNC, so a file that exists is refused with EEXIST and never
    // emptied when both are given with O_CREAT.
    DWORD disposition = OPEN_EXISTING;
    if ((flags & O_CREAT) && (flags & O_EXCL)) {
      disposition = CREATE_NEW;
    } else if ((flags & O_CREAT) && (flags & O_TRUNC)) {
      disposition = CREATE_ALWAYS;
    } else if (flags & O_CREAT) {
      disposition = OPEN_ALWAYS;
    } else if (flags & O_TRUNC) {
      disposition = TRUNCATE_EXISTING;
    }
    // Only the owner's write bit of the mode counts: 0644 and 0600 make the same file, 0444 a
    // read-only one. The descriptor that creates a read-only file can still write to it.
    const DWORD attributes =
        (flags & O_CREAT) && !(mode & 0200) ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL;
    // Sharing for deletion lets the file be renamed or deleted by others while it is open here,
    // closer to what POSIX allows.
    file = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, disposition, attributes | follow, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      // Windows answers ERROR_ACCESS_DENIED for a folder opened as a file, so the path is looked
      // up again to tell EISDIR from a refused permission. The error is saved first because that
      // lookup makes Win32 calls of its own and may set errno.
      const DWORD error = GetLastError();
      struct z88_stat status;
      if (error == ERROR_ACCESS_DENIED && status_of_path(path, no_follow, &status) == 0 &&
          S_ISDIR(status.st_mode)) {
        errno = EISDIR;
      } else {
        errno = errno_of(error);
      }
      return -1;
    }
    if (no_follow && is_reparse_point(file)) {
      CloseHandle(file);
      errno = ELOOP;
      return -1;
    }
    // Once this succeeds the descriptor owns the handle; if it fails the handle is still held here
    // and has to be closed.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), crt);
    if (fd < 0) CloseHandle(file);
    return fd;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) CloseHandle(file);
  return fd;
}

}  // namespace

int z88_stat(const char* path, struct z88_stat* status) {
  std::wstring wide;
  if (!path_in(AT_FDCWD, path, wide)) return -1;
  return status_of_path(wide, false, status);
}

int lstat(const char* path, struct z88_stat* status) {
  std::wstring wide;
  if (!path_in(AT_FDCWD, path, wide)) return -1;
  return status_of_path(wide, true, status);
}

int z88_fstat(int fd, struct z88_stat* status) {
  const HANDLE file = handle_of(fd);
  if (file == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  return status_of_handle(file, false, status);
}

int fstatat(int directory, const char* name, struct z88_stat* status, int flags) {
  std::wstring path;
  if (!path_in(directory, name, path)) return -1;
  return status_of_path(path, flags & AT_SYMLINK_NOFOLLOW, status);
}

int z88_open(const char* path, int flags, ...) {
  mode_t mode = 0;
  // The mode is passed only with O_CREAT, and reading an argument that is not there is undefined.
  // It is read as int because a narrower mode_t is widened to int when passed.
  if (flags & O_CREAT) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  std::wstring wide;
  if (!path_in(AT_FDCWD, path, wide)) return -1;
  return open_path(wide, flags, mode);
}

int openat(int directory, const char* name, int flags, ...) {
  mode_t mode = 0;
  if (flags & O_CREAT) {
    va_list arguments;
    va_start(arguments, flags);
    mode = static_cast<mode_t>(va_arg(arguments, int));
    va_end(arguments);
  }
  std::wstring path;
  if (!path_in(directory, name, path)) return -1;
  return open_path(path, flags, mode);
}

int mkdirat(int directory, const char* name, mode_t) {
  std::wstring path;
  if (!path_in(directory, name, path)) return -1;
  return CreateDirectoryW(path.c_str(), nullptr) ? 0 : fail_with_last_error();
}

int unlinkat(int directory, const char* name, int flags) {
  std::wstring path;
  if (!path_in(directory, name, path)) return -1;
  // Each Windows call refuses the other kind: RemoveDirectoryW on a file gives ENOTDIR, and
  // DeleteFileW on a folder gives EACCES.
  const BOOL removed =
      (flags & AT_REMOVEDIR) ? RemoveDirectoryW(path.c_str()) : DeleteFileW(path.c_str());
  return removed ? 0 : fail_with_last_error();
}

int renameat(int from_directory, const char* from, int to_directory, const char* to) {
  std::wstring from_path, to_path;
  if (!path_in(from_directory, from, from_path) || !path_in(to_directory, to, to_path)) return -1;
  // Through to the disk before it returns, so that the name holds the old
  // file or the new one after a crash, never neither.
  return MoveFileExW(from_path.c_str(), to_path.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
             ? 0
             : fail_with_last_error();
}

int linkat(int from_directory, const char* from, int to_directory, const char* to, int) {
  std::wstring from_path, to_path;
  if (!path_in(from_directory, from, from_path) || !path_in(to_directory, to, to_path)) return -1;
  // CreateHardLinkW takes the new name first, the reverse of linkat. An existing `to` is not
  // replaced but gives EEXIST.
  return CreateHardLinkW(to_path.c_str(), from_path.c_str(), nullptr) ? 0 : fail_with_last_error();
}

// Links are followed. Once the name is found, only W_OK is tested further, against the write bit
// that fill_status takes from the read-only attribute.
int faccessat(int directory, const char* name, int mode, int) {
  struct z88_stat status;
  if (fstatat(directory, name, &status, 0) != 0) return -1;
  if ((mode & W_OK) && !(status.st_mode & 0200)) {
    errno = EACCES;
    return -1;
  }
  return 0;
}

int fsync(int fd) {
  const HANDLE file = handle_of(fd);
  if (file == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  // FlushFileBuffers needs a handle with write access, so a descriptor opened for reading only, a
  // folder's included, fails with EACCES.
  return FlushFileBuffers(file) ? 0 : fail_with_last_error();
}

// A file's only permission on Windows is whether it may be written, which
// a new file of the user's may always be: nothing to give.
int fchmod(int, mode_t) { return 0; }
int fchown(int, int, int) { return 0; }
int geteuid() { return 1; }

int fcntl(int fd, int command, ...) {
  if (handle_of(fd) == INVALID_HANDLE_VALUE) {
    errno = EBADF;
    return -1;
  }
  switch (command) {
    case F_DUPFD_CLOEXEC:
      return _dup(fd);
    // The flag commands tell only whether the descriptor is open: F_SETFL changes nothing and
    // F_GETFL gives 0.
    case F_GETFD:
    case F_GETFL:
    case F_SETFL:
      return 0;
    default:
      errno = EINVAL;
      return -1;
  }
}

// FindFirstFileW starts the search and fetches an entry at once, so `found` already holds an
// unread result while `first` is true. `entry` is reused by each read, so a pointer from
// z88_readdir lasts only until the next read or the close.
struct z88_dir {
  int fd;
  HANDLE search;
  bool first;
  WIN32_FIND_DATAW found;
  z88_dirent entry;
};

// On success the folder stream takes over `fd` and z88_closedir closes it; on failure it stays the
// caller's, which is why z88_opendir closes it itself.
z88_dir* fdopendir(int fd) {
  std::wstring path;
  if (!folder_path(fd, path)) return nullptr;
  path += L"\\*";
  auto* folder = new z88_dir{};
  folder->fd = fd;
  folder->search = FindFirstFileW(path.c_str(), &folder->found);
  if (folder->search == INVALID_HANDLE_VALUE) {
    fail_with_last_error();
    delete folder;
    return nullptr;
  }
  folder->first = true;
  return folder;
}

z88_dir* z88_opendir(const char* path) {
  const int fd = z88_open(path, O_RDONLY | O_DIRECTORY);
  if (fd < 0) return nullptr;
  z88_dir* folder = fdopendir(fd);
  if (folder == nullptr) close(fd);
  return folder;
}

z88_dirent* z88_readdir(z88_dir* folder) {
  if (!folder->first && !FindNextFileW(folder->search, &folder->found)) {
    // At the end of the folder errno is left as it was, so a caller that sets it to 0 beforehand
    // can tell the end from a failure.
    if (GetLastError() != ERROR_NO_MORE_FILES) fail_with_last_error();
    return nullptr;
  }
  folder->first = false;
  const std::string name = to_utf8(folder->found.cFileName);
  // cFileName holds at most 259 characters and a null, at most 777 bytes in UTF-8, so the 1023
  // bytes available here do not cut a name.
  const size_t size = std::min(name.size(), sizeof folder->entry.d_name - 1);
  memcpy(folder->entry.d_name, name.data(), size);
  folder->entry.d_name[size] = '\0';
  return &folder->entry;
}

int z88_closedir(z88_dir* folder) {
  FindClose(folder->search);
  const int closed = close(folder->fd);
  delete folder;
  return closed;
}

// The descriptor still belongs to the stream; closing it separately would make z88_closedir close
// it twice.
int dirfd(z88_dir* folder) { return folder->fd; }

int sigaction(int signal_number, const struct sigaction* action, struct sigaction* previous) {
  // `previous` is cleared, not filled with the handler that was set before.
  if (previous != nullptr) *previous = {};
  if (action == nullptr) return 0;
  // Only those Windows raises; the rest never come.
  if (signal_number != SIGINT && signal_number != SIGTERM && signal_number != SIGBREAK) return 0;
  return signal(signal_number, action->sa_handler) == SIG_ERR ? -1 : 0;
}

// The mask is only remembered, so that a later call reads back what was set: blocking SIGINT (2)
// on an empty mask makes it 4. A null `set` just asks for it.
int sigprocmask(int how, const sigset_t* set, sigset_t* previous) {
  static sigset_t mask = 0;
  if (previous != nullptr) *previous = mask;
  if (set == nullptr) return 0;
  if (how == SIG_BLOCK) {
    mask |= *set;
  } else if (how == SIG_UNBLOCK) {
    mask &= ~*set;
  } else {
    mask = *set;
  }
  return 0;
}

int sigpending(sigset_t* set) {
  *set = 0;
  return 0;
}

int sigemptyset(sigset_t* set) {
  *set = 0;
  return 0;
}

int sigfillset(sigset_t* set) {
  *set = ~static_cast<sigset_t>(0);
  return 0;
}

// Signal n is bit n, so SIGINT (2) sets the value 4; sigdelset and sigismember count the same way.
// The 1 is widened before the shift, and the number must be below the width of sigset_t.
int sigaddset(sigset_t* set, int signal_number) {
  *set |= static_cast<sigset_t>(1) << signal_number;
  return 0;
}

int sigdelset(sigset_t* set, int signal_number) {
  *set &= ~(static_cast<sigset_t>(1) << signal_number);
  return 0;
}

int sigismember(const sigset_t* set, int signal_number) { return (*set >> signal_number) & 1; }

int ioctl(int fd, unsigned long request, ...) {
  if (request != TIOCGWINSZ) {
    errno = ENOTTY;
    return -1;
  }
  va_list arguments;
  va_start(arguments, request);
  auto* size = va_arg(arguments, winsize*);
  va_end(arguments);
  CONSOLE_SCREEN_BUFFER_INFO info;
  // This fails for a pipe or a file, and ENOTTY then tells the caller that there is no terminal to
  // measure.
  if (!GetConsoleScreenBufferInfo(handle_of(fd), &info)) {
    errno = ENOTTY;
    return -1;
  }
  *size = {};
  // Both edges belong to the window, hence the 1 added: Left 0 and Right 79 make 80 columns.
  // srWindow is the visible part, not the whole scroll buffer.
  size->ws_col = static_cast<unsigned short>(info.srWindow.Right - info.srWindow.Left + 1);
  size->ws_row = static_cast<unsigned short>(info.srWindow.Bottom - info.srWindow.Top + 1);
  return 0;
}

// The C library keeps a mask for its own open; the new files made here are
// made writable, as a mask lets a file of the user's be.
mode_t z88_umask(mode_t mask) { return static_cast<mode_t>(_umask(mask)); }
