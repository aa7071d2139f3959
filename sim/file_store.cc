#include "sim/file_store.h"

#include <errno.h>
#include <string.h>

#include <cstdio>
#include <memory>

namespace z88sim {

namespace {

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, FileCloser>;

std::string after_last_slash(std::string_view path) {
  size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string stored_name(std::string_view z88_name) {
  std::string name = after_last_slash(z88_name);
  if (name == "." || name == "..") return {};
  return name;
}

std::string default_z88_name(std::string_view path) { return ":RAM.0/" + after_last_slash(path); }

bool store_file(const std::string& folder, const std::string& name, std::string_view data,
                std::string& error) {
  const std::string path = folder.empty() ? name : folder + "/" + name;
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    error = "cannot create " + path + ": " + strerror(errno);
    return false;
  }
  if (std::fwrite(data.data(), 1, data.size(), file.get()) != data.size() ||
      std::fclose(file.release()) != 0) {
    error = "cannot write " + path + ": " + strerror(errno);
    return false;
  }
  return true;
}

bool load_file(const std::string& path, std::string& data, std::string& error) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path + ": " + strerror(errno);
    return false;
  }
  data.clear();
  char chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) data.append(chunk, n);
  if (std::ferror(file.get())) {
    error = "cannot read " + path + ": " + strerror(errno);
    return false;
  }
  return true;
}

}  // namespace z88sim
