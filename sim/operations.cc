#include "sim/operations.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "sim/file_store.h"
#include "sim/screen.h"
#include "sim/z88_decoder.h"
#include "sim/z88_encoder.h"
#include "z88/name_rule.h"
#include "z88/stream_bytes.h"

namespace z88sim {

namespace {

int failed(const std::string& message) {
  show_failure(message);
  return kFailed;
}

int line_failed(const Line& line) {
  return failed(line.interrupted() ? "stopped" : "the line failed while sending");
}

int send(Line& line, const Settings& settings) {
  std::vector<std::string> contents(settings.files.size());
  for (size_t i = 0; i < settings.files.size(); ++i) {
    std::string error;
    if (!load_file(settings.files[i], contents[i], error)) return failed(error);
  }
  for (size_t i = 0; i < settings.files.size(); ++i) {
    const std::string name =
        settings.name.empty() ? default_z88_name(settings.files[i]) : settings.name;
    if (!line.put(z88_file(name, contents[i], settings.stray_xon))) return line_failed(line);
    show("Sent %s as %s (%zu bytes)\n", settings.files[i].c_str(), name.c_str(),
         contents[i].size());
  }
  line.drain();
  return kSucceeded;
}

int end_batch(Line& line, const Settings& settings) {
  if (!line.put(z88_end_of_batch(settings.stray_xon))) return line_failed(line);
  line.drain();
  show("Batch ended\n");
  return kSucceeded;
}

int print(Line& line, const Settings& settings) {
  std::string bytes;
  std::string error;
  if (!load_file(settings.files[0], bytes, error)) return failed(error);
  if (!line.put(z88_printout(bytes))) return line_failed(line);
  line.drain();
  show("Printed %s (%zu bytes)\n", settings.files[0].c_str(), bytes.size());
  return kSucceeded;
}

/// Stores one received file as the Z88 would, or says why it did not, a
/// refusal in the Z88's own words. Sets `status` to kFailed for a file not
/// stored or stored corrupted; returns whether the file was stored.
bool store_received(const Settings& settings, const ReceivedFile& file, int& status) {
  auto not_stored = [&](const std::string& why) {
    status = failed(file.name + " not stored: " + why);
    return false;
  };
  Z88Path path;
  if (take_z88_name(file.name, path) != Z88NameVerdict::kTaken) return not_stored("Bad filename");
  // A real Z88 keeps no file of no bytes: its Send of the name then finds none.
  if (file.data.empty()) return not_stored("it has no data, and a Z88 keeps no empty file");
  std::string error;
  switch (store_file(settings.folder, path, file.data, error)) {
    case StoreResult::kFileNotFound:
      return not_stored("File not found");
    case StoreResult::kFailed:
      return not_stored(error);
    case StoreResult::kStored:
      break;
  }
  show("Stored %s as %s/%s (%zu bytes)\n", file.name.c_str(), settings.folder.c_str(),
       path.joined().c_str(), file.data.size());
  if (file.masked_bytes > 0) {
    status = failed(path.file + " is corrupted: " + std::to_string(file.masked_bytes) +
                    " bytes came with bit 7 set, which the Z88 does not receive "
                    "(set the host to 7-bit transfers)");
  }
  return true;
}

int receive(Line& line, const Settings& settings, ReceiveMode mode) {
  // Before the exchange, so that a folder that cannot be used costs no file.
  std::string error;
  if (!make_folder(settings.folder, error)) return failed(error);
  show(mode == ReceiveMode::kSingle ? "Receiving one file...\n" : "Receiving a batch...\n");
  LineByteSource source(line);
  ReceiveResult result = receive_z88_stream(source, mode);
  int status = kSucceeded;
  size_t stored = 0;
  for (const ReceivedFile& file : result.files) {
    if (store_received(settings, file, status)) ++stored;
  }
  switch (result.end) {
    case ReceiveEnd::kFileEnded:
    case ReceiveEnd::kBatchEnded:
      if (mode == ReceiveMode::kSingle && result.files.empty()) {
        // What was left on the line after a data error ends here too.
        return failed("End of batch: the batch ended before a file came");
      }
      if (mode == ReceiveMode::kBatch) {
        const size_t not_stored = result.files.size() - stored;
        show("%zu file%s received", stored, stored == 1 ? "" : "s");
        if (not_stored > 0) show(", %zu not stored", not_stored);
        show("\n");
      }
      return status;
    case ReceiveEnd::kDataError:
      return failed("data error: " + result.error);
    case ReceiveEnd::kLineClosed:
      return failed(line.interrupted() ? "stopped" : result.error);
  }
  return status;
}

int list(const Settings& settings) {
  DIR* folder = opendir(settings.folder.c_str());
  if (!folder) return failed("cannot list " + settings.folder);
  std::vector<std::string> names;
  while (dirent* entry = readdir(folder)) {
    std::string path = settings.folder + "/" + entry->d_name;
    struct stat info;
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
      names.push_back(std::string(entry->d_name) + "  (" + std::to_string(info.st_size) +
                      " bytes)");
    }
  }
  closedir(folder);
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) show("  %s\n", name.c_str());
  if (names.empty()) show("  (no files)\n");
  return kSucceeded;
}

}  // namespace

void power_up(Line& line, const Settings& settings) {
  if (settings.stray_xon) line.put(kPowerUp);
}

int run_choice(Line& line, const Settings& settings) {
  line.set_baud(settings.baud);
  switch (settings.command) {
    case Command::kSend:
      return send(line, settings);
    case Command::kEndBatch:
      return end_batch(line, settings);
    case Command::kPrint:
      return print(line, settings);
    case Command::kReceive:
      return receive(line, settings, ReceiveMode::kSingle);
    case Command::kBatch:
      return receive(line, settings, ReceiveMode::kBatch);
    case Command::kList:
      return list(settings);
    default:
      return kUsageError;
  }
}

}  // namespace z88sim
