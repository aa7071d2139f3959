#include "z88/stream_escapes.h"

namespace {

// "B, E or Z": the letters of the rows that `takes`, in the table's order.
template <typename Takes>
std::string letters(Takes takes) {
  std::string all;
  for (const EscapeRow& row : kEscapes) {
    if (takes(row)) all += static_cast<char>(row.byte);
  }
  std::string text;
  for (size_t i = 0; i < all.size(); ++i) {
    if (i > 0) text += i + 1 == all.size() ? " or " : ", ";
    text += all[i];
  }
  return text;
}

}  // namespace

std::string data_escape_letters() {
  return letters([](const EscapeRow& row) { return decoder_takes(row.in_data); });
}

std::string between_files_escape_letters() {
  return letters([](const EscapeRow& row) { return row.between_files != Escape::kNone; });
}
