#include "z88batch/batch_contents.h"

#include "z88batch/batch_reading.h"
#include "z88batch/diagnostics.h"

bool read_batch_contents(const std::string& batch, BatchContents& contents) {
  bool whole = true;
  DataDigest digest;
  const bool read_through = read_batch_file(
      batch,
      [&](const BatchEntry& entry, BatchInput& input) {
        if (const long long bad_escape = input.bad_escape_in_entry(); bad_escape >= 0) {
          // The batch's first damage has been named already.
          if (bad_escape != input.checked().damage().offset) {
            complain(batch, "entry \"" + std::string(entry.name) + "\": bad escape at byte " +
                                std::to_string(bad_escape) + ", what its data hold is not known");
          }
          whole = false;
        } else if (!input.closed_properly(entry.data_end)) {
          // Said already: by the decoder (a broken escape), by the strict
          // reading (data cut short by ESC N or ESC Z) or, for data cut off
          // by the end of the file, by the walk's end.
          whole = false;
        }
        contents[entry.name] = DataFigures{entry.length, entry.checksum, digest.value()};
        digest = DataDigest();
      },
      [&](const HeaderBuffers&, const int* values, size_t count) { digest.add(values, count); });
  return read_through && whole;
}
