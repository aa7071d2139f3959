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

void DamageReport::finish(int failure) {
  // The walk reports the name not followed by F itself, as error 201.
  if (failure == kBadNameTerminator && found() &&
      input_.checked().damage().kind == StreamDamage::Kind::kNameEnd) {
    written_ = true;
  }
  catch_up();
}
