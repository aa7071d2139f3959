#ifndef Z88IE_PLATFORM_WINDOWS_POSIX_H_
#define Z88IE_PLATFORM_WINDOWS_POSIX_H_

/// The part of POSIX.1-2008 the file layer stands on, for Windows, whose C
/// library (MinGW-w64's msvcrt) has open, read, write and stat of a path but
/// none of the calls relative to an open folder. The Windows build includes
/// this before every file (as the strict POSIX build does posix_gaps.h); no
/// file includes it.
///
/// A folder opened here (openat with O_DIRECTORY) is a C library descriptor
/// over a Windows handle of the folder that forbids its rename and removal
/// while it is open, so that a path made from it and a name in it stays
/// inside it. O_NOFOLLOW and AT_SYMLINK_NOFOLLOW refuse a reparse point (a
/// symbolic link or a junction), which is then reported as a symbolic link
/// (S_IFLNK, ELOOP). Names are UTF-8, converted to Windows' UTF-16; a name
/// holding '\' or ':' is refused (EINVAL), so that a name given as one part
/// never reaches another folder or a file's stream.

#if defined(_WIN32)

// Its own names stand for the C library's, as a system header's do: the
// warnings about that are not the code's.
#pragma GCC system_header

#include <dirent.h>  // MinGW's own, which the one here takes the place of
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

// MinGW names the set only for its own POSIX builds.
typedef _sigset_t sigset_t;
typedef int uid_t;
typedef int gid_t;

// A file's status with the whole file number and volume, so that two names
// of one file compare equal, as st_dev and st_ino do on POSIX systems.
#undef stat
#undef fstat
#define stat z88_stat
#define fstat z88_fstat
struct z88_stat {
  uint64_t st_dev;
  uint64_t st_rdev;
  uint64_t st_ino;
  mode_t st_mode;
  unsigned st_nlink;
  int st_uid;
  int st_gid;
  int64_t st_size;
  time_t st_atime;
  time_t st_mtime;
  time_t st_ctime;
  timespec st_mtim;
};
int z88_stat(const char* path, struct z88_stat* status);
int z88_fstat(int fd, struct z88_stat* status);
int lstat(const char* path, struct z88_stat* status);

#ifndef S_IFLNK
#define S_IFLNK 0120000
#endif
#ifndef S_IFSOCK
#define S_IFSOCK 0140000
#endif
#ifndef S_IFBLK
#define S_IFBLK 0060000
#endif
#define S_ISLNK(m) (((m)&S_IFMT) == S_IFLNK)
#define S_ISSOCK(m) (((m)&S_IFMT) == S_IFSOCK)
#ifndef S_ISBLK
#define S_ISBLK(m) (((m)&S_IFMT) == S_IFBLK)
#endif
#ifndef S_ISVTX
#define S_ISVTX 01000
#endif

// Open flags the C library does not have; the values are free in its own.
#define O_NOFOLLOW 0x100000
#define O_DIRECTORY 0x200000
#define O_CLOEXEC _O_NOINHERIT
#define O_NONBLOCK 0x800000
#define O_NOCTTY 0
#define AT_FDCWD (-100)
#define AT_SYMLINK_NOFOLLOW 0x100
#define AT_REMOVEDIR 0x200
#define AT_EACCESS 0x400

// open is this one, so that O_DIRECTORY and O_NOFOLLOW work on a path too.
#define open z88_open
int z88_open(const char* path, int flags, ...);
int openat(int directory, const char* name, int flags, ...);
int fstatat(int directory, const char* name, struct z88_stat* status, int flags);
int mkdirat(int directory, const char* name, mode_t mode);
int unlinkat(int directory, const char* name, int flags);
// Puts `from` in place of `to`, replacing it (MoveFileExW with
// MOVEFILE_REPLACE_EXISTING and MOVEFILE_WRITE_THROUGH).
int renameat(int from_directory, const char* from, int to_directory, const char* to);
int linkat(int from_directory, const char* from, int to_directory, const char* to, int flags);
int faccessat(int directory, const char* name, int mode, int flags);
int fsync(int fd);
#define umask z88_umask
mode_t z88_umask(mode_t mask);
int fchmod(int fd, mode_t mode);
int fchown(int fd, int owner, int group);
int geteuid();

#define F_GETFD 1
#define F_GETFL 3
#define F_SETFL 4
#define F_DUPFD_CLOEXEC 1030
int fcntl(int fd, int command, ...);

// The folder reading of POSIX over an open folder's descriptor.
struct z88_dirent {
  char d_name[1024];
};
struct z88_dir;
#define dirent z88_dirent
#define DIR z88_dir
#define opendir z88_opendir
#define readdir z88_readdir
#define closedir z88_closedir
z88_dir* fdopendir(int fd);
z88_dir* z88_opendir(const char* path);
z88_dirent* z88_readdir(z88_dir* folder);
int z88_closedir(z88_dir* folder);
int dirfd(z88_dir* folder);

// Signals: Windows raises SIGINT (Ctrl-C), SIGBREAK (Ctrl-Break) and
// SIGTERM; the others have numbers here so that the code naming them
// builds, and are never raised. Signals are not held back: the masks are
// kept and have no effect.
#ifndef SIGHUP
#define SIGHUP 1
#endif
#ifndef SIGQUIT
#define SIGQUIT 3
#endif
#ifndef SIGPIPE
#define SIGPIPE 13
#endif
#ifndef SIGXFSZ
#define SIGXFSZ 25
#endif
#ifndef SIGTSTP
#define SIGTSTP 20
#endif
#ifndef SIGCONT
#define SIGCONT 19
#endif
#define SIG_BLOCK 0
#define SIG_UNBLOCK 1
#define SIG_SETMASK 2
struct sigaction {
  void (*sa_handler)(int);
  sigset_t sa_mask;
  int sa_flags;
};
int sigaction(int signal_number, const struct sigaction* action, struct sigaction* previous);
int sigprocmask(int how, const sigset_t* set, sigset_t* previous);
int sigpending(sigset_t* set);
int sigemptyset(sigset_t* set);
int sigfillset(sigset_t* set);
int sigaddset(sigset_t* set, int signal_number);
int sigdelset(sigset_t* set, int signal_number);
int sigismember(const sigset_t* set, int signal_number);

#endif  // _WIN32

#endif  // Z88IE_PLATFORM_WINDOWS_POSIX_H_
