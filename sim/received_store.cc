/*
 * Checks each incoming name against the folder, stores each whole file there and keeps the tally
 * that is read afterwards. take_name() has to come before take_file() for every file, because it
 * leaves in path_ the place where the data will go. A refusal either stops the receive through a
 * false return or waits in pending_refusal_ until the file's data has been read.
 */
#include "sim/received_store.h"

#include "sim/file_store.h"
#include "sim/screen.h"

namespace z88sim {

ReceivedStore::ReceivedStore(const std::string& folder, ReceiveMode mode,
                             std::optional<std::string> supplied_name)
    : folder_(folder), mode_(mode), supplied_name_(std::move(supplied_name)) {}

std::string ReceivedStore::refusal_of(const std::string& name) {
  switch (take_z88_name(name, path_)) {
    case Z88NameVerdict::kTooLong:
      return "Poor data received";
    case Z88NameVerdict::kBadFilename:
      return "Bad filename";
    case Z88NameVerdict::kTaken:
      break;
  }
  // The name is judged first because check_place() works on the path_ that take_z88_name() has
  // just filled.
  std::string error;
  switch (check_place(folder_, path_, error)) {
    case StoreResult::kFileNotFound:
      return "File not found";
    case StoreResult::kFileTypeMismatch:
      return "File type mismatch";
    case StoreResult::kFailed:  // the host's own fault: told when the file is stored
    case StoreResult::kStored:
      break;
  }
  return {};
}

bool ReceivedStore::take_name(const std::string& name) {
  // Cleared for every name, so a refusal held for one file cannot fall on the next.
  pending_refusal_.clear();
  const std::string& used = supplied_name_ ? *supplied_name_ : name;
  if (supplied_name_) show("Using supplied name %s for %s\n", used.c_str(), name.c_str());
  const std::string why = refusal_of(used);
  if (why.empty()) return true;
  // Returning true makes the decoder read the refused file to its end; take_file() then reports it
  // and counts it as not stored.
  if (mode_ == ReceiveMode::kSingle) {
    pending_refusal_ = why;
    return true;
  }
  failed_ = true;
  refusal_ = used + " not stored: " + why;
  return false;
}

void ReceivedStore::take_file(ReceivedFile file) {
  auto not_stored = [&](const std::string& why) {
    ++not_stored_;
    failed_ = true;
    show_failure(file.name + " not stored: " + why);
  };
  if (!pending_refusal_.empty()) return not_stored(pending_refusal_);
  // A real Z88 keeps no file of no bytes: its Send of the name then finds none.
  if (file.data.empty()) return not_stored("it has no data, and a Z88 keeps no empty file");
  std::string error;
  switch (store_file(folder_, path_, file.data, error)) {
    case StoreResult::kFileNotFound:
      return not_stored("File not found");
    case StoreResult::kFileTypeMismatch:
      return not_stored("File type mismatch");
    case StoreResult::kFailed:
      return not_stored(error);
    case StoreResult::kStored:
      break;
  }
  ++stored_;
  show("Stored %s as %s/%s (%zu bytes)\n", file.name.c_str(), folder_.c_str(),
       path_.joined().c_str(), file.data.size());
  // A corrupted file stays in the folder and in the stored_ count; only failed_ and the message
  // tell it from a good one.
  if (file.masked_bytes > 0) {
    failed_ = true;
    show_failure(path_.file + " is corrupted: " + std::to_string(file.masked_bytes) +
                 " bytes came with bit 7 set, which the Z88 does not receive "
                 "(set the host to 7-bit transfers)");
  }
}

}  // namespace z88sim
