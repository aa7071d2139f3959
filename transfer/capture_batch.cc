#include "transfer/capture_batch.h"

#include <errno.h>
#include <stdio.h>

#include <string>

#include "codec/batch_contents.h"
#include "codec/byte_source.h"
#include "codec/stream.h"
#include "codec/stream_check.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "errors/error_report.h"
#include "link/serial_link.h"
#include "transfer/batch_comparison.h"
#include "transfer/failure_reason.h"
#include "transfer/output_file.h"
#include "transfer/requested_file.h"
#include "transfer/rest_of_send.h"
#include "transfer/silence.h"
#include "transfer/transfer_status.h"
#include "transfer/transfer_watch.h"

namespace {

// A damaged capture never takes the place of a batch file already there: it
// is kept beside it under this name's end, for `z88batch extract` to take
// its good entries out.
constexpr const char* kDamagedSuffix = ".damaged";

// How the reading of the batch ended, and whether every byte was stored.
struct Copy {
  bool reached_end;  // the unit ESC Z came; otherwise the line ended
  bool stored;
};

// What has come of the batch so far, for its progress and its summary: the
// files begun (an ESC N each), the name of the last one as its header gave
// it, and the bytes stored.
struct BatchFigures {
  long long files = 0;
  std::string name;
  bool in_name = false;
  long long bytes = 0;
  bool began = false;   // a byte came that the Z88 sends only in a transfer
  int write_errno = 0;  // why the write that failed failed

  // Takes a unit that was stored: a plain byte, or ESC and its partner.
  void take(int c, int partner) {
    if (c == ESC || !is_idle_byte(c)) began = true;
    if (c != ESC) {
      ++bytes;
      if (in_name && name.size() < kNameBufferSize - 1) name += static_cast<char>(c);
      return;
    }
    bytes += 2;
    in_name = partner == START_OF_NAME;
    if (in_name) {
      ++files;
      name.clear();
    }
  }
};

// Copies the line to `file` in units of one byte, or ESC with the byte after
// it, up to and including the unit ESC Z. Nothing is read past that Z, so
// whatever follows stays on the line for the next operation. A unit is read
// whole before it is written, so that after a failed write the rest of the
// batch is read from a unit's edge and dropped, up to its ESC Z. What is
// stored is read strictly by `check` too.
Copy copy_batch(FILE* file, BatchFigures& figures, StreamCheck& check, ContentsReader& contents) {
  for (;;) {
    const int c = link_get();
    if (c < 0) return {false, true};
    const int partner = c == ESC ? link_get() : 0;
    bool stored = putc(c, file) != EOF;
    if (c == ESC && partner >= 0 && stored) stored = putc(partner, file) != EOF;
    if (!stored) figures.write_errno = errno;
    if (partner < 0) return {false, stored};
    if (stored) figures.take(c, partner);
    if (stored) {
      const unsigned char unit[2] = {static_cast<unsigned char>(c),
                                     static_cast<unsigned char>(partner)};
      check.feed(unit, c == ESC ? 2 : 1);
      contents.feed(unit, c == ESC ? 2 : 1);
    }
    if (c == ESC && partner == END_OF_STREAM) return {true, stored};
    if (!stored) {
      LineSource line;
      return {discard_rest_of_send(line, RestOfSend::kBatch), false};
    }
  }
}

// Error 105, its details naming where the capture is kept, or that it is
// kept nowhere and why; the file the user had is never named as the
// capture's place, and never called damaged.
void report_damage(const StreamDamage& damage, const OutputFile::Beside& beside,
                   const std::string& name, TransferOutcome& outcome) {
  if (beside.closed || beside.stored_as == name) {
    set_error_subject(beside.stored_as);
    outcome.fail(kBatchSaveDamaged, damage.described());
  } else {
    set_error_subject({});
    const std::string why = beside.refused.empty()
                                ? "it could not be stored as " + beside.stored_as
                                : "no name beside it was free (" + beside.refused + ")";
    outcome.fail(kBatchSaveDamaged, damage.described() + "; the capture is not kept: " + why +
                                        "; " + name + " stays as it was");
  }
  set_error_subject(name);
}

}  // namespace

TransferOutcome capture_batch(TransferState& state, const TransferRequest& request) {
  if (request.screens) {
    clear_screen();
    fputs("Batch Save File : ", screen_stream());
  }
  const char* const host_file_name = state.host_file_name;
  bool whole = true;
  if (!take_requested_file(request, state.host_file_name, &whole))
    return TransferOutcome::cancelled_by_user();
  TransferOutcome outcome;
  outcome.name = host_file_name;
  set_error_subject(host_file_name);
  OutputFile output;
  FILE* file = whole ? output.open(host_file_name) : nullptr;
  if (!file) {
    outcome.fail(kBatchSaveCannotOpen, whole ? file_failure_reason(errno) : name_too_long_reason());
    return outcome;
  }
  if (request.screens) {
    clear_screen();
    fputs("Initiate transfer from Z88 now ...\n\n", screen_stream());
  }
  BatchFigures figures;
  TransferWatch watch;
  watch.show_progress(
      [&](double) { return capture_progress(figures.files, figures.name, figures.bytes); });
  // Esc before the Z88 starts to send leads back to the menu, and the file
  // made for the batch goes. The batch begins at its first ESC; the bytes
  // before it (XON, the power-up's) are stored all the same once it does.
  if (!link_wait_unless_escape([](int c) { return c == ESC; })) {
    output.discard();
    return TransferOutcome::cancelled_by_user();
  }
  StreamCheck check;
  ContentsReader contents;
  const Copy copy = copy_batch(file, figures, check, contents);
  watch.finish_progress();
  if (!copy.reached_end && copy.stored && nothing_came(figures.began)) {
    // No batch was begun: a file left for it would pass for an empty one.
    output.discard();
    report_nothing_received(outcome);
    return outcome;
  }
  // Closed before any error screen, so that the file holds what came while
  // the screen waits for its key; the screens keep their order.
  const bool whole_batch = copy.reached_end && copy.stored;
  // A damaged batch never replaces a file of that name; nor does one that
  // holds no file at all (what the Z88 sends for a Send that matched
  // nothing, or End batch before any Send), which would leave no backup
  // in the place of one.
  const bool damaged = whole_batch && check.damaged();
  const bool empty = whole_batch && !damaged && figures.files == 0;
  const bool kept_old = empty && output.replacing();
  // What the batch it replaces held, read before the new one takes its name.
  const std::string comparison = whole_batch && !damaged && !empty && output.replacing()
                                     ? against_the_old_one(host_file_name, contents.contents())
                                     : std::string();
  OutputFile::Beside beside;
  if (damaged) {
    beside = output.close_beside(kDamagedSuffix);
  } else {
    beside.closed = output.close(whole_batch && !kept_old);
    beside.stored_as = host_file_name;
  }
  const int close_errno = errno;
  outcome.files = figures.files;
  outcome.bytes = figures.bytes;
  if (!copy.reached_end) {
    // A new file keeps what came; the user must know the batch is incomplete.
    outcome.fail(kBatchSaveLineEnded, link_failure());
  }
  if (!copy.stored) outcome.fail(kBatchSaveWriteFailed, file_failure_reason(figures.write_errno));
  if (damaged) report_damage(check.damage(), beside, host_file_name, outcome);
  if (!beside.closed && beside.refused.empty()) {
    set_error_subject(beside.stored_as);
    outcome.fail(kBatchSaveCloseFailed, file_failure_reason(close_errno));
    set_error_subject(host_file_name);
  }
  if (kept_old) {
    outcome.fail(kBatchSaveEmpty, "kept as it was: the batch held no file");
  } else if (empty && beside.closed) {
    // Stored as it came, as there was nothing to lose; a command whose
    // status a script trusts still fails, so that it puts no backup of
    // nothing in the place of the last one.
    if (request.empty_batch_fails) {
      outcome.fail(kBatchSaveEmpty, "the batch held no file, and is stored as it came");
    } else {
      outcome.summary = capture_summary(figures.files, figures.bytes, host_file_name);
    }
  } else if (whole_batch && beside.closed && !damaged) {
    outcome.summary = capture_summary(figures.files, figures.bytes, host_file_name, comparison);
  }
  if (!outcome.failed() && outcome.summary.empty()) outcome.kind = TransferOutcome::Kind::kFailure;
  return outcome;
}
