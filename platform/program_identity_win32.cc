#include <windows.h>

#include <string>

#include "platform/program_identity.h"

namespace {

std::string utf8_of(const wchar_t* text, int length) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
  if (size <= 0) return "";
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
  return out;
}

}  // namespace

std::string own_program_path() {
  wchar_t path[32768];
  const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
  if (length == 0 || length >= std::size(path)) return "";
  return utf8_of(path, static_cast<int>(length));
}

const char* own_program_name() {
  // The program file's name without its folder and without ".exe", so that
  // a message begins "z88batch:" as on the other systems.
  static const std::string name = [] {
    std::string path = own_program_path();
    const size_t slash = path.find_last_of("\\/");
    if (slash != std::string::npos) path.erase(0, slash + 1);
    if (path.size() > 4 && _stricmp(path.c_str() + path.size() - 4, ".exe") == 0) {
      path.resize(path.size() - 4);
    }
    return path;
  }();
  return name.c_str();
}
