#include "z88batch/damage_report.h"

#include "errors/error_codes.h"

DamageReport::DamageReport(std::string subject, BatchInput& input, ErrorsToStandardError& errors)
    : subject_(std::move(subject)), input_(input) {
  // A broken escape inside data, reported by the decoder before the source
  // has ended, is one the check has found too, or comes after the one it
  // found first.
  errors.pass_over([&input](int code) { return code == kBadBatchStructure && !input.ended(); });
}

void DamageReport::catch_up() {
  if (written_ || !found()) return;
  written_ = true;
  complain_code(subject_, kBadBatchStructure, input_.checked().damage().described());
}

bool DamageReport::finish(int failure) {
  if (failure == 0) input_.check_rest();
  const StreamCheck& check = input_.checked();
  // The walk reports the name not followed by F itself, as error 201.
  if (failure == kBadNameTerminator && found() &&
      check.damage().kind == StreamDamage::Kind::kNameEnd) {
    written_ = true;
  }
  catch_up();
  const bool end_was_a_cut = failure == kBadBatchStructure && input_.ended() && !input_.failed() &&
                             check.ended() && !check.more_after_end();
  return failure != 0 && !end_was_a_cut;
}
