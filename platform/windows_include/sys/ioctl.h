#ifndef Z88IE_PLATFORM_WINDOWS_INCLUDE_SYS_IOCTL_H_
#define Z88IE_PLATFORM_WINDOWS_INCLUDE_SYS_IOCTL_H_

/// What the portable code asks of POSIX's ioctl, which Windows lacks: a
/// terminal's size, which on Windows is the console window's
/// (platform/windows_posix_win32.cc).

struct winsize {
  unsigned short ws_row;
  unsigned short ws_col;
  unsigned short ws_xpixel;
  unsigned short ws_ypixel;
};

#define TIOCGWINSZ 0x5413

int ioctl(int fd, unsigned long request, ...);

#endif  // Z88IE_PLATFORM_WINDOWS_INCLUDE_SYS_IOCTL_H_
