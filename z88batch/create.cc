#include "z88batch/create.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string_view>

#include "codec/codec.h"
#include "codec/stream.h"
#include "errors/error_codes.h"
#include "platform/file_names.h"
#include "transfer/host_text.h"
#include "transfer/input_file.h"
#include "z88/byte_escape.h"
#include "z88/name_rule.h"
#include "z88batch/diagnostics.h"
#include "z88batch/named_files_out.h"
#include "z88batch/replace_file.h"
#include "z88batch/restored_name.h"
#include "z88batch/tree_files.h"

namespace {

// What a reader of the stream keeps of a name (read_header_name).
constexpr size_t kLongestHeaderName = kNameBufferSize - 1;

std::string base_name(const std::string& path) {
  const size_t slash = last_path_separator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Why the Z88 cannot store a file under `name`, or an empty text. From a
// folder tree every part of the name is judged (the device aside); from
// FILEs the base name, as the prefix is the user's. The Z88's own rule
// decides; its words come from the part it refuses. A name without a
// device is counted as it will stand on the Z88, on the Panel's Default
// device: every device a Batch receive stores on (:RAM.0 to :RAM.3) is as
// long as the factory's.
std::string z88_refusal(const std::string& name, const std::string& base, bool whole) {
  Z88Path taken;
  const std::string on_z88 = name_on_z88(name, kFactoryDevice);
  if (take_z88_name(on_z88, taken) == Z88NameVerdict::kTooLong) {
    return "the name \"" + name + "\" has " + std::to_string(on_z88.size()) + " characters" +
           (on_z88 != name ? " with its device, " + on_z88 : "") + "; the Z88 takes " +
           std::to_string(kLongestReceivedName) + " at most";
  }
  std::string_view rest = name;
  if (!whole) {
    rest = base;
  } else if (name.starts_with(':')) {
    rest.remove_prefix(std::min(rest.size(), rest.find('/') + 1));
  }
  for (;;) {
    const size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (const std::string why = z88_name_problem(part); !why.empty()) {
      return "\"" + std::string(part) + "\" cannot be a Z88 file name: " + why;
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  return {};
}

// The files to pack, each with the Z88 name it goes under; false after
// saying why one of them cannot be used.
bool named_files(const CreateRequest& request, int top, std::vector<NamedFile>& files) {
  if (request.from_directory) {
    if (!tree_files(top, request.directory, request.files, request.output, files)) return false;
  } else {
    // Each FILE is looked at before its name is judged: a pattern the shell
    // left as it was ("*.TXT") is a file that does not exist, not a bad
    // name. A device is refused by its kind: one such as /dev/zero never
    // ends, and would fill the disk with a batch file nobody sees until it
    // is renamed. A FIFO is taken, as process substitution gives one: what
    // is written into it ends.
    bool missing = false;
    for (const std::string& file : request.files) {
      if (const std::string problem = input_stream_problem(file.c_str()); !problem.empty()) {
        complain_code(file, kInputCannotOpen, problem);
        missing = true;
      }
      files.push_back({file, request.prefix + base_name(file)});
    }
    if (missing) return false;
  }
  std::set<std::string> seen;
  bool refused = false;
  for (const NamedFile& file : files) {
    const std::string& name = file.name;
    std::string problem;
    if (name.find(static_cast<char>(ESC)) != std::string::npos) {
      problem = "the name \"" + name + "\" holds an ESC byte, which would end it early";
    } else if (name.size() > kLongestHeaderName) {
      problem = "the name \"" + name + "\" is longer than 255 bytes";
    } else if (!request.force) {
      if (std::string why = z88_refusal(name, base_name(file.path), request.from_directory);
          !why.empty()) {
        problem = why + " (--force takes it)";
      } else if (seen.count(name) != 0) {
        problem = "\"" + name + "\" is already in the batch (--force takes it twice)";
      }
    }
    if (!problem.empty()) {
      complain(file.path, problem);
      refused = true;
    }
    seen.insert(name);
  }
  return !refused;
}

// Writes one data byte as the Z88 does: printable ASCII, CR, LF and TAB as
// they are, every other byte escaped.
void put_data_byte(int byte, FILE* batch) {
  if (z88_sends_plain(byte)) {
    putc(byte, batch);
    return;
  }
  unsigned char sequence[kEscapedByteLength];
  escape_byte(byte, sequence);
  fwrite(sequence, 1, sizeof sequence, batch);
}

void put_sequence(int letter, FILE* batch) {
  putc(ESC, batch);
  putc(letter, batch);
}

// Opens a file to pack: one of a tree through the descriptors of its
// folders, so that what was walked is what is read; a FILE by its name.
// Nullptr after saying why it cannot be read.
FILE* open_to_pack(const NamedFile& named, const CreateRequest& request, int top) {
  std::string failed, problem;
  FILE* file = nullptr;
  if (named.parts.empty()) {
    file = open_input_stream(named.path.c_str(), problem);
    failed = named.path;
  } else {
    file = open_tree_file(top, named.parts, failed, problem);
    failed = request.directory + "/" + failed;
  }
  if (!file) complain_code(failed, kInputCannotOpen, problem);
  return file;
}

// Appends one file. False after saying why it could not be read.
bool put_file(const NamedFile& named, const CreateRequest& request, int top, FILE* batch) {
  const std::string& path = named.path;
  const std::string& name = named.name;
  const bool text = request.text;
  FILE* file = open_to_pack(named, request, top);
  if (!file) return false;
  put_sequence(START_OF_NAME, batch);
  fputs(name.c_str(), batch);
  put_sequence(START_OF_DATA, batch);
  if (text) {
    for (int c = host_text_get(file); c >= 0; c = host_text_get(file)) {
      put_data_byte(c == '\n' ? CR : c, batch);
    }
  } else {
    for (int c = getc(file); c != EOF; c = getc(file)) put_data_byte(c, batch);
  }
  const bool read_failed = ferror(file);
  const int read_errno = errno;
  fclose(file);
  if (read_failed) {
    complain(path, std::string("cannot be read: ") + strerror(read_errno));
    return false;
  }
  put_sequence(END_OF_DATA, batch);
  return true;
}

}  // namespace

// The descriptor of the folder packed, closed at the end of the run.
class PackedFolder {
 public:
  explicit PackedFolder(const CreateRequest& request)
      : fd_(request.from_directory ? open_packed_folder(request.directory) : -1) {}
  ~PackedFolder() {
    if (fd_ >= 0) close(fd_);
  }
  PackedFolder(const PackedFolder&) = delete;
  PackedFolder& operator=(const PackedFolder&) = delete;
  int fd() const { return fd_; }

 private:
  const int fd_;
};

int create_batch(const CreateRequest& request) {
  const PackedFolder top(request);
  if (request.from_directory && top.fd() < 0) return kFailed;
  std::vector<NamedFile> files;
  if (!named_files(request, top.fd(), files)) return kFailed;
  if (files.empty()) {
    complain(request.directory, "holds no file to pack");
    return kFailed;
  }
  ReplacementFile batch(request.output);
  if (!batch.file()) {
    complain_code(request.output, kBatchSaveCannotOpen, batch.problem());
    return kFailed;
  }
  const NamedFilesOut named(request.verbose);
  for (const NamedFile& file : files) {
    named.name(file.name);
    if (!put_file(file, request, top.fd(), batch.file())) return kFailed;
  }
  put_sequence(END_OF_STREAM, batch.file());
  switch (batch.commit(true)) {
    case ReplacementFile::Commit::kPlaced:
      // The batch is whole even if the names could not all be printed.
      return named.delivered() ? kSucceeded : kFailed;
    case ReplacementFile::Commit::kWriteFailed:
      complain_code(request.output, kBatchSaveWriteFailed, batch.problem());
      return kFailed;
    default:
      complain(request.output, "cannot be put in place: " + batch.problem());
      return kFailed;
  }
}
