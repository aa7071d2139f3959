#include "harness/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace z88test {

namespace {

// Through the system's own open, which on Windows is the file layer's
// (UTF-8 names, binary), where the C++ library's streams take the locale's
// code page.
constexpr unsigned kChunk = 65536;

}  // namespace

std::string read_file(const std::string& path) {
  std::string content;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return content;
  char chunk[kChunk];
  for (ssize_t n; (n = read(fd, chunk, kChunk)) > 0;) content.append(chunk, static_cast<size_t>(n));
  close(fd);
  return content;
}

void write_file(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return;
  while (!bytes.empty()) {
    const unsigned size = bytes.size() < kChunk ? static_cast<unsigned>(bytes.size()) : kChunk;
    const ssize_t n = write(fd, bytes.data(), size);
    if (n <= 0) break;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  close(fd);
}

bool file_exists(const std::string& path) { return std::filesystem::exists(path); }

std::map<std::string, std::string> files_in(const std::string& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    files[entry.path().filename().string()] =
        entry.is_regular_file() ? read_file(entry.path().string()) : "<not a file>";
  }
  return files;
}

std::map<std::string, std::string> tree_below(const std::string& root) {
  std::map<std::string, std::string> tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    // Lexically: relative() would resolve the links it is to show.
    const std::string below = entry.path().lexically_relative(root).string();
    tree[below] = entry.is_symlink()     ? "<link>"
                  : entry.is_directory() ? "<dir>"
                                         : read_file(entry.path().string());
  }
  return tree;
}

}  // namespace z88test
