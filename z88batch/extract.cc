#include "z88batch/extract.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <set>
#include <vector>

#include "catalog/batch_walk.h"
#include "catalog/entry_data.h"
#include "codec/stream.h"
#include "errors/error_codes.h"
#include "platform/file_names.h"
#include "transfer/input_file.h"
#include "transfer/received_data.h"
#include "transfer/received_name.h"
#include "z88batch/batch_input.h"
#include "z88batch/damage_report.h"
#include "z88batch/diagnostics.h"
#include "z88batch/host_path.h"
#include "z88batch/name_patterns.h"
#include "z88batch/named_files_out.h"
#include "z88batch/replace_file.h"

namespace {

// A name this long may have been cut by the header reader.
constexpr size_t kPossiblyCutName = kNameBufferSize - 1;

class Extraction {
 public:
  Extraction(const ExtractRequest& request, int directory, BatchInput& input,
             ErrorsToStandardError& errors, DamageReport& damage)
      : request_(request),
        directory_(directory),
        input_(input),
        errors_(errors),
        damage_(damage),
        patterns_(request.patterns),
        named_(request.verbose) {}
  ~Extraction() {
    output_.reset();
    close_folder();
  }
  Extraction(const Extraction&) = delete;
  Extraction& operator=(const Extraction&) = delete;

  void take_values(const HeaderBuffers& names, const int* values, size_t count) {
    if (stopped_) return;
    if (!begun_) begin(names.header_name, names.host_file_name);
    if (!output_) return;
    // A failed write shows in the file's error state, which commit checks.
    store(values, count, output_->file());
  }

  void finish_entry(const BatchEntry& entry) {
    if (stopped_) return;
    damage_.catch_up();
    if (!begun_) begin(entry.name, entry.host_file_name);
    begun_ = false;
    std::unique_ptr<ReplacementFile> output = std::move(output_);
    // An entry whose data hold a malformed escape is damaged, and stays out
    // whole: what the escape stands for is not known, and the listing
    // counts it as a value that is not what would be stored.
    // A file cut short by the next one's ESC N (a Send stopped on the Z88)
    // or by ESC Z stays out too; the entries after it are read as the
    // files they are.
    const long long cut = input_.cut_in_entry();
    const long long bad_escape = input_.bad_escape_in_entry();
    if ((cut >= 0 || bad_escape >= 0) && !refused_ && !skipped_) {
      refuse(cut >= 0 ? "cut short at byte " + std::to_string(cut)
                      : "bad escape at byte " + std::to_string(bad_escape));
      output.reset();
    }
    refused_ = false;
    if (cut < 0 &&
        (!input_.closed_properly(entry.data_end) || errors_.count() != errors_at_start_)) {
      stop(entry.name, bad_escape >= 0 && !skipped_);
      return;
    }
    errors_at_start_ = errors_.count();
    if (output) place(*output);
    output.reset();
    close_folder();
  }

  // Ends the walk's work; says where it stopped if an entry was cut short.
  void conclude(int failure) {
    // After a stop, whatever the rest of the walk meets is a consequence of
    // the fault it stopped at.
    const bool say_failure = stopped_ ? failure != 0 : damage_.finish(failure);
    if (failure != 0 && (input_.failed() || say_failure) && !fault_reported()) {
      if (input_.failed()) {
        complain_code(request_.batch, failure, std::string("read failed: ") + strerror(errno));
      } else {
        complain_code(request_.batch, failure);
      }
      ++failures_;
    }
    if (!stopped_at_.empty()) {
      complain(request_.batch, "stopped at entry \"" + stopped_at_ +
                                   "\": it and the entries after it are not extracted");
    }
    // After a fault the entries beyond it were never looked at: a pattern
    // that matched none of those before it may still name one of them.
    if (stopped_at_.empty() && failure == 0 && !patterns_.report_unmatched(request_.batch)) {
      ++failures_;
    }
  }

  bool succeeded() const {
    return failures_ == 0 && errors_.count() == 0 && !damage_.found() && named_.delivered();
  }

 private:
  // Stores a run of values. Text with CR LF goes through the very code a
  // text receive stores with; the byte-for-byte forms go in one write a run.
  void store(const int* values, size_t count, FILE* file) const {
    if (request_.text && !request_.lf) {
      for (size_t i = 0; i < count; ++i) store_received_value(values[i], kTextMode, file);
      return;
    }
    unsigned char bytes[kValueRun];
    for (size_t i = 0; i < count; ++i) {
      // With --lf a line end as a text receive takes it (a value of exactly
      // CR, or a LF) is stored as Linux text files end their lines.
      bytes[i] = request_.lf && values[i] == CR ? LF : static_cast<unsigned char>(values[i]);
    }
    fwrite(bytes, 1, count, file);
  }
  bool fault_reported() const { return errors_.count() != 0 || reported_fault_; }

  // Decides, once the entry's name is known, whether and where it goes.
  void begin(const char* header_name, const char* host_file_name) {
    begun_ = true;
    entry_name_ = header_name;
    skipped_ = !patterns_.take(header_name);
    if (skipped_) return;
    std::vector<std::string> parts;
    if (request_.junk_paths) {
      // host_file_name is the part after the last '/' of the entry's name:
      // the very split the receive uses.
      if (!names_a_creatable_file(host_file_name)) {
        refuse("its name after the last '/' is \"" + std::string(host_file_name) +
               "\", which names no file");
        return;
      }
      parts.emplace_back(host_file_name);
    } else if (const std::string why = host_path_parts(header_name, parts); !why.empty()) {
      refuse(why);
      return;
    }
    for (const std::string& part : parts) {
      if (const std::string why = name_the_system_refuses(part); !why.empty()) {
        refuse(why);
        return;
      }
    }
    std::string relative;
    for (const std::string& part : parts) relative += (relative.empty() ? "" : "/") + part;
    target_ = request_.directory + "/" + relative;
    if (strlen(header_name) >= kPossiblyCutName) {
      refuse("its name is too long to have been read whole");
      return;
    }
    if (!taken_.insert(relative).second) {
      refuse("\"" + relative + "\" came earlier in this batch");
      return;
    }
    const std::string file = parts.back();
    parts.pop_back();
    std::string failed, problem;
    folder_ = open_folders(directory_, parts, failed, problem);
    if (folder_ < 0) {
      complain(request_.directory + "/" + failed, problem);
      ++failures_;
      refused_ = true;
      return;
    }
    if (struct stat st;
        !request_.overwrite && fstatat(folder_, file.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
      complain(target_, "exists; not replaced without --overwrite");
      ++failures_;
      refused_ = true;
      return;
    }
    output_ = std::make_unique<ReplacementFile>(folder_, file);
    if (!output_->file()) {
      complain_code(target_, kOutputCannotOpen, output_->problem());
      ++failures_;
      refused_ = true;
      output_.reset();
      return;
    }
    named_.name(relative);
  }

  // The folder of the entry read now, once its file is placed or dropped.
  void close_folder() {
    if (folder_ >= 0 && folder_ != directory_) close(folder_);
    folder_ = -1;
  }

  void refuse(const std::string& why) {
    complain(request_.batch, "entry \"" + entry_name_ + "\" not extracted: " + why);
    ++failures_;
    refused_ = true;
  }

  void place(ReplacementFile& output) {
    switch (output.commit(request_.overwrite)) {
      case ReplacementFile::Commit::kPlaced:
        return;
      case ReplacementFile::Commit::kWriteFailed:
        complain_code(target_, kOutputWriteFailed, output.problem());
        break;
      case ReplacementFile::Commit::kExists:
        complain(target_, "exists; not replaced without --overwrite");
        break;
      case ReplacementFile::Commit::kNotPlaced:
        complain_code(target_, kOutputCannotOpen, output.problem());
        break;
    }
    ++failures_;
  }

  // The entry's data did not end as a file's data end: a bad escape the
  // decoder has reported, a malformed escape that ended them silently, or
  // the end of the batch file, which the walk reports next. A malformed
  // escape that ended them has been named already.
  void stop(const char* name, bool escape_named) {
    stopped_ = true;
    stopped_at_ = name;
    if (errors_.count() == errors_at_start_ && !input_.ended() && !escape_named) {
      complain_code(request_.batch, kBadBatchStructure);
      reported_fault_ = true;
      ++failures_;
    }
    // One fault, one message: whatever the rest of the walk meets is a
    // consequence of it.
    errors_.mute();
  }

  const ExtractRequest& request_;
  // DIR, open: every folder and file is reached from it.
  const int directory_;
  BatchInput& input_;
  ErrorsToStandardError& errors_;
  DamageReport& damage_;
  NamePatterns patterns_;
  NamedFilesOut named_;
  std::set<std::string> taken_;
  // The folder the entry read now goes into, open while its file is.
  int folder_ = -1;
  std::unique_ptr<ReplacementFile> output_;
  std::string target_;
  std::string stopped_at_;
  // The whole name of the entry read now, for what is said about it.
  std::string entry_name_;
  bool begun_ = false;
  bool stopped_ = false;
  // The entry read now has been said not to be extracted.
  bool refused_ = false;
  // The entry read now is not one the patterns take.
  bool skipped_ = false;
  bool reported_fault_ = false;
  // The decoder's reports before this entry's data. Taken between entries:
  // a bad escape is reported before the run of values it ends reaches
  // take_values.
  int errors_at_start_ = 0;
  int failures_ = 0;
};

}  // namespace

int extract_batch(const ExtractRequest& request) {
  struct stat st;
  if (stat(request.directory.c_str(), &st) != 0) {
    complain(request.directory, strerror(errno));
    return kFailed;
  }
  if (!S_ISDIR(st.st_mode)) {
    complain(request.directory, "is not a directory");
    return kFailed;
  }
  const int directory = open(request.directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) {
    complain(request.directory, strerror(errno));
    return kFailed;
  }
  std::string problem;
  FILE* file = open_input_stream(request.batch.c_str(), problem);
  if (!file) {
    complain_code(request.batch, kBatchFileCannotOpen, problem);
    close(directory);
    return kFailed;
  }
  ErrorsToStandardError errors(request.batch);
  BatchInput input(file);
  DamageReport damage(request.batch, input, errors);
  auto extraction = std::make_unique<Extraction>(request, directory, input, errors, damage);
  BatchTotals totals;
  const int failure = walk_batch_file(
      input, [&](const BatchEntry& entry) { extraction->finish_entry(entry); }, totals,
      [&](const HeaderBuffers& names, const int* values, size_t count) {
        extraction->take_values(names, values, count);
      });
  extraction->conclude(failure);
  fclose(file);
  const bool succeeded = extraction->succeeded();
  extraction.reset();
  close(directory);
  return succeeded ? kSucceeded : kFailed;
}
