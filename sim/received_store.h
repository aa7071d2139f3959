#ifndef Z88IE_SIM_RECEIVED_STORE_H_
#define Z88IE_SIM_RECEIVED_STORE_H_

#include <optional>
#include <string>

#include "sim/z88_decoder.h"
#include "z88/name_rule.h"

namespace z88sim {

/// Stores the files of a Receive or a Batch receive in the folder, the
/// Z88's RAM, as the Z88 stores them: no folder is ever made, and a name it
/// refuses ("Bad filename", "File not found", "File type mismatch") ends a
/// Batch receive at once, leaving that file's data and everything after it
/// on the line. A Receive reads the refused file to its end, as it always
/// has. A name cut at a character the Z88 cannot hold is stored cut.
class ReceivedStore : public FileTaker {
 public:
  /// `supplied_name`: the name every file of a Batch receive is stored
  /// under instead of its own, as a real Z88 does after a Send in the same
  /// visit of its popdown; none for a Receive.
  ReceivedStore(const std::string& folder, ReceiveMode mode,
                std::optional<std::string> supplied_name);

  bool take_name(const std::string& name) override;
  void take_file(ReceivedFile file) override;

  /// Files stored, and files that came whole but were not stored.
  size_t stored() const { return stored_; }
  size_t not_stored() const { return not_stored_; }
  /// Whether a file was refused, not stored or stored corrupted.
  bool failed() const { return failed_; }
  /// The name whose refusal ended a Batch receive, with the reason; empty
  /// when none did.
  const std::string& refusal() const { return refusal_; }

 private:
  /// The Z88's words for why it cannot store a file under `name`, or an
  /// empty text when it can; fills `path_` when it can.
  std::string refusal_of(const std::string& name);

  const std::string& folder_;
  ReceiveMode mode_;
  std::optional<std::string> supplied_name_;
  Z88Path path_;
  std::string pending_refusal_;  ///< a Receive's: told once its file has come
  std::string refusal_;
  size_t stored_ = 0;
  size_t not_stored_ = 0;
  bool failed_ = false;
};

}  // namespace z88sim

#endif  // Z88IE_SIM_RECEIVED_STORE_H_
