/*
 * Carries out one choice of the popdown or the command line and turns its outcome into an exit
 * status. run_choice picks a helper by command. A send reads all its files into memory and then
 * encodes them onto the line, while a receive hands the line and a ReceivedStore to
 * receive_z88_stream and reports from what both hold afterwards. The visit is the one thing passed
 * on between choices, and it is null for a choice from the command line. Failures go through
 * failed(), so a helper can report and return in one statement.
 */
#include "sim/operations.h"

#include <optional>
#include <string>
#include <vector>

#include "sim/file_store.h"
#include "sim/received_store.h"
#include "sim/screen.h"
#include "sim/z88_decoder.h"
#include "sim/z88_encoder.h"
#include "sim/z88_ram.h"
#include "z88/stream_bytes.h"

namespace z88sim {

namespace {

int failed(const std::string& message) {
  show_failure(message);
  return kFailed;
}

// An interrupted wait and a broken line both make put() return false; interrupted() tells them
// apart for the message.
int line_failed(const Line& line) {
  return failed(line.interrupted() ? "stopped" : "the line failed while sending");
}

/// A file to send and the name it goes under.
struct Outgoing {
  std::string shown;  ///< as the report names it: a host path, or a path in the RAM
  std::string name;
  std::string data;
};

// Stops at the first file that fails: if the third of five does, the first two have already been
// reported as sent. The size shown is that of the file, not of its encoded form.
int send_files(Line& line, const Settings& settings, const std::vector<Outgoing>& files) {
  for (const Outgoing& file : files) {
    if (!line.put(z88_file(file.name, file.data, settings.stray_xon))) return line_failed(line);
    show("Sent %s as %s (%zu bytes)\n", file.shown.c_str(), file.name.c_str(), file.data.size());
  }
  line.drain();
  return kSucceeded;
}

/// The command line's send: host files by their paths.
int send_host_files(Line& line, const Settings& settings) {
  std::vector<Outgoing> files;
  for (const std::string& path : settings.files) {
    Outgoing file{path, settings.name.empty() ? default_z88_name(path) : settings.name, {}};
    std::string error;
    // Loading is finished before anything is sent, so an unreadable second file fails the choice
    // with the line still untouched.
    if (!load_file(path, file.data, error)) return failed(error);
    files.push_back(std::move(file));
  }
  return send_files(line, settings, files);
}

/// The popdown's Send: Z88 names and wildcards over the RAM. Whatever comes
/// of it, the visit keeps the last name it sent or was given.
int send_from_ram(Line& line, const Settings& settings, PopdownVisit& visit) {
  std::vector<RamFile> found;
  for (const std::string& typed : settings.files) {
    std::string error;
    // Set before the lookup, so that a name whose lookup fails is still the one a later Batch
    // receive uses.
    visit.supplied_name = typed;
    if (!find_sent_files(settings.folder, typed, found, error)) return failed(error);
  }
  // Checked after the lookup, because a single wildcard typed can find several files.
  if (!settings.name.empty() && found.size() > 1) return failed("--name names one file only");
  std::vector<Outgoing> files;
  for (RamFile& file : found) {
    files.push_back(
        {file.path, settings.name.empty() ? file.z88_name : settings.name, std::move(file.data)});
  }
  // Replaces the typed text by the name really used: a wildcard that found two files leaves the
  // second one's name, or the --name given. This comes before the sending, so it holds even if the
  // line then fails.
  if (!files.empty()) visit.supplied_name = files.back().name;
  return send_files(line, settings, files);
}

int end_batch(Line& line, const Settings& settings) {
  if (!line.put(z88_end_of_batch(settings.stray_xon))) return line_failed(line);
  line.drain();
  show("Batch ended\n");
  return kSucceeded;
}

// Needs at least one entry in settings.files, as the first is read without a check.
int print(Line& line, const Settings& settings) {
  std::string bytes;
  std::string error;
  if (!load_file(settings.files[0], bytes, error)) return failed(error);
  if (!line.put(z88_printout(bytes))) return line_failed(line);
  line.drain();
  show("Printed %s (%zu bytes)\n", settings.files[0].c_str(), bytes.size());
  return kSucceeded;
}

int receive(Line& line, const Settings& settings, ReceiveMode mode, PopdownVisit* visit) {
  // Before the exchange, so that a folder that cannot be used costs no file.
  std::string error;
  if (!make_folder(settings.folder, error)) return failed(error);
  std::optional<std::string> supplied;
  // A single receive forgets the name even if no file then comes, but not when the folder could
  // not be made. A batch only copies it, so the next batch uses it again.
  if (visit != nullptr && mode == ReceiveMode::kSingle) visit->supplied_name.reset();
  if (visit != nullptr && mode == ReceiveMode::kBatch) supplied = visit->supplied_name;
  show(mode == ReceiveMode::kSingle ? "Receiving one file...\n" : "Receiving a batch...\n");
  if (supplied) {
    show(
        "Using supplied name %s: a real Z88 stores every file of a Batch receive under the\n"
        "last name its Send used in this visit of the popdown, each over the one before.\n"
        "To avoid it, leave the popdown and open it again (x), or choose Receive, first.\n",
        supplied->c_str());
  }
  ReceivedStore store(settings.folder, mode, supplied);
  LineByteSource source(line);
  const ReceiveResult result = receive_z88_stream(source, mode, store);
  // Read only after the stream has ended. A batch that ended properly still returns kFailed if the
  // store failed.
  const int status = store.failed() ? kFailed : kSucceeded;
  // With one file stored and two not, this shows "1 file received, 2 not stored".
  auto count = [&] {
    const size_t stored = store.stored();
    show("%zu file%s received", stored, stored == 1 ? "" : "s");
    if (store.not_stored() > 0) show(", %zu not stored", store.not_stored());
    show("\n");
  };
  switch (result.end) {
    case ReceiveEnd::kFileEnded:
    case ReceiveEnd::kBatchEnded:
      // A single receive that met the end of a batch with no file is a failure; a batch without
      // files just shows "0 files received".
      if (mode == ReceiveMode::kSingle && store.stored() + store.not_stored() == 0) {
        // What was left on the line after a data error ends here too.
        return failed("End of batch: the batch ended before a file came");
      }
      if (mode == ReceiveMode::kBatch) count();
      return status;
    case ReceiveEnd::kRefused:
    case ReceiveEnd::kNameTooLong:
      // The status failed() returns is dropped here because a batch still has its count to show;
      // kFailed is returned below.
      failed((result.end == ReceiveEnd::kRefused
                  ? store.refusal()
                  : result.error + " not stored: Poor data received") +
             (mode == ReceiveMode::kBatch ? "; the batch ends here" : "") +
             ", and what the host sent after the name stays on the line");
      if (mode == ReceiveMode::kBatch) count();
      return kFailed;
    case ReceiveEnd::kEndOfFile:
      count();
      return failed(
          "End of file: data came before a file's name (left on the line by a "
          "batch that ended early); nothing stored");
    case ReceiveEnd::kDataError:
      return failed("data error: " + result.error);
    case ReceiveEnd::kLineClosed:
      return failed(line.interrupted() ? "stopped" : result.error);
  }
  // Each case above returns, so only a value without a case gets here.
  return status;
}

int list(const Settings& settings) {
  std::vector<RamEntry> entries;
  std::string error;
  if (!list_ram(settings.folder, entries, error)) return failed(error);
  for (const RamEntry& entry : entries) {
    if (entry.is_folder) {
      show("  %s\n", entry.path.c_str());
    } else {
      // The cast makes the argument match %lld whatever integer type the size has.
      show("  %s  (%lld bytes)\n", entry.path.c_str(), static_cast<long long>(entry.size));
    }
  }
  if (entries.empty()) show("  (no files)\n");
  return kSucceeded;
}

int make_folder_choice(const Settings& settings) {
  std::string full_name;
  std::string error;
  // The RAM itself is made as a receive makes it, so that the folders of a
  // restore can be made on an empty one.
  if (!make_folder(settings.folder, error)) return failed(error);
  if (!make_ram_folder(settings.folder, settings.files[0], full_name, error)) {
    return failed(error);
  }
  show("Made the folder %s\n", full_name.c_str());
  return kSucceeded;
}

}  // namespace

void power_up(Line& line, const Settings& settings) {
  if (settings.stray_xon) line.put(kPowerUp);
}

int run_choice(Line& line, const Settings& settings, PopdownVisit* visit) {
  // Set again for each choice, since a speed typed after one popdown choice must not carry over to
  // the next.
  line.set_baud(settings.baud);
  switch (settings.command) {
    case Command::kSend:
      return visit != nullptr ? send_from_ram(line, settings, *visit)
                              : send_host_files(line, settings);
    case Command::kEndBatch:
      return end_batch(line, settings);
    case Command::kPrint:
      return print(line, settings);
    case Command::kReceive:
      return receive(line, settings, ReceiveMode::kSingle, visit);
    case Command::kBatch:
      return receive(line, settings, ReceiveMode::kBatch, visit);
    case Command::kList:
      return list(settings);
    case Command::kMakeFolder:
      return make_folder_choice(settings);
    // Help, version, quit, reopen and the popdown itself are handled by the callers; if one came
    // here it would be a usage error, with nothing sent.
    default:
      return kUsageError;
  }
}

}  // namespace z88sim
