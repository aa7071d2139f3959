#include "transfer/transfer_status.h"

#include <math.h>

#include "z88/name_rule.h"

namespace {

// A name is cut to this many columns when the whole line does not fit.
constexpr size_t kShortName = 24;

// What Enter and Esc do to a countdown, where the keys are read. It goes
// before a fuller wording of the same instruction, never before a warning.
constexpr const char* kCountdownKeys = "; Enter sends now, Esc cancels";

// Figures that rest on the elapsed time wait for some of it to pass.
constexpr double kShortestMeasure = 0.5;

std::string seconds_text(int seconds) { return std::to_string(seconds) + " s"; }

std::string rate_text(long long bytes, double seconds) {
  if (seconds < kShortestMeasure || bytes <= 0) return {};
  return ", " + grouped(static_cast<long long>(static_cast<double>(bytes) / seconds)) + " bytes/s";
}

// "12%, 1 min 30 s left", the time left at the pace kept so far.
std::string share_text(long long bytes, long long size, double seconds) {
  const long long percent = size > 0 ? bytes * 100 / size : 100;
  std::string text = std::to_string(percent) + "%";
  if (seconds >= kShortestMeasure && bytes > 0 && bytes < size) {
    const double left = static_cast<double>(size - bytes) * seconds / static_cast<double>(bytes);
    text += ", " + duration_text(static_cast<long long>(ceil(left))) + " left";
  }
  return text;
}

// Each form of a line that names a file: the name whole, then cut.
StatusForms with_name(std::string_view before, std::string_view name, std::string_view after) {
  std::string whole(before);
  whole.append(name).append(after);
  std::string cut(before);
  cut.append(shortened(name, kShortName)).append(after);
  return {whole, cut};
}

StatusForms summary(std::string_view before, std::string_view name, std::string_view after) {
  return with_name(std::string("Last transfer: ").append(before), name, after);
}

}  // namespace

StatusForms receive_progress(std::string_view z88_name, long long bytes, double seconds) {
  const std::string figures = bytes_text(bytes) + rate_text(bytes, seconds);
  StatusForms forms = with_name("Receiving ", z88_name, ": " + figures);
  forms.push_back(figures);
  return forms;
}

StatusForms send_progress(std::string_view name, long long bytes, long long size, double seconds) {
  const std::string figures =
      grouped(bytes) + " of " + bytes_text(size) + ", " + share_text(bytes, size, seconds);
  StatusForms forms = with_name("Sending ", name, ": " + figures);
  forms.push_back(figures);
  return forms;
}

StatusForms capture_progress(long long files, std::string_view z88_name, long long bytes) {
  if (files == 0) return {"Batch: " + bytes_text(bytes)};
  // The file coming in is the last one begun: its number is the count.
  const std::string file = "Batch: file " + grouped(files);
  const std::string so_far = "; " + bytes_text(bytes) + " so far";
  StatusForms forms = with_name(file + ": ", z88_name, so_far);
  forms.push_back(file + so_far);
  return forms;
}

StatusForms print_progress(long long bytes) {
  return {"Printer output: " + bytes_text(bytes) + " so far", bytes_text(bytes)};
}

std::string name_warning(std::string_view name) {
  Z88Path path;
  switch (take_z88_name(name, path)) {
    case Z88NameVerdict::kTaken:
      if (!path.cut) return {};
      return "the Z88 will store it as " +
             (path.device.empty() ? path.joined() : path.device + "/" + path.joined());
    case Z88NameVerdict::kBadFilename:
      return "the Z88 will refuse this name: \"Bad filename\"";
    case Z88NameVerdict::kTooLong:
      return "the Z88 will refuse a name of 50 characters or more: \"Poor data received\"";
  }
  return {};
}

StatusForms send_countdown(std::string_view name, int seconds_left, bool keys_taken) {
  const std::string left = seconds_text(seconds_left);
  const std::string instruction =
      "Choose Receive in the Z88's Import/Export now: sending in " + left;
  const std::string warning = name_warning(name);
  if (warning.empty()) {
    const std::string brief = "Receive on the Z88 now: " + left;
    if (!keys_taken) return {instruction, brief, left};
    return {instruction + kCountdownKeys, brief + kCountdownKeys, instruction, brief, left};
  }
  const std::string full = instruction + "; " + warning;
  const std::string brief = "Choose Receive now: sending in " + left + "; " + warning;
  const std::string least = left + "; " + warning;
  if (!keys_taken) return {full, brief, least};
  return {
      full + kCountdownKeys, brief + kCountdownKeys, full, brief, least + kCountdownKeys, least};
}

StatusForms batch_countdown(int seconds_left, bool keys_taken, std::string_view fault) {
  const std::string left = seconds_text(seconds_left);
  // A Batch receive chosen after a Send in the same visit to Import/Export
  // stores every file under the last name sent: the popdown must be left
  // and opened again between the two.
  const std::string reopen = "; leave and reopen Import/Export first if you sent from it";
  const std::string full =
      "Choose Batch receive in the Z88's Import/Export now: sending in " + left + reopen;
  const std::string brief = "Choose Batch receive now: sending in " + left + reopen;
  const std::string shorter = "Batch receive in " + left + reopen;
  const std::string least = "Batch receive now: " + left;
  if (!fault.empty()) {
    // The warning goes into every form, before the keys and the reopening:
    // the Z88 will wait for the end of a batch that does not come.
    const std::string warning = "; warning: no whole batch";
    const std::string detailed = warning + " (" + std::string(fault) + ")";
    const std::string without_reopen = "Choose Batch receive now: sending in " + left;
    const StatusForms forms = {full + detailed,          brief + detailed,  full + warning,
                               brief + warning,          shorter + warning, least + detailed,
                               without_reopen + warning, least + warning};
    if (!keys_taken) return forms;
    StatusForms with_keys;
    for (size_t i = 0; i + 1 < forms.size(); ++i) with_keys.push_back(forms[i] + kCountdownKeys);
    with_keys.insert(with_keys.end(), forms.begin(), forms.end() - 1);
    with_keys.push_back(forms.back() + kCountdownKeys);
    with_keys.push_back(forms.back());
    return with_keys;
  }
  if (!keys_taken) return {full, brief, shorter, least};
  return {full + kCountdownKeys,
          brief + kCountdownKeys,
          shorter + kCountdownKeys,
          full,
          brief,
          shorter,
          least + kCountdownKeys,
          least};
}

StatusForms received_summary(std::string_view name, long long bytes) {
  return summary("received ", name, ", " + bytes_text(bytes));
}

StatusForms sent_summary(std::string_view name, long long bytes) {
  return summary("sent ", name, ", " + bytes_text(bytes));
}

StatusForms capture_summary(long long files, long long bytes, std::string_view name,
                            std::string_view comparison) {
  if (files == 0) {
    return summary("captured an empty batch, " + bytes_text(bytes) + ", into ", name,
                   ": it holds no file");
  }
  const std::string before = "captured " + files_text(files) + ", " + bytes_text(bytes) + ", into ";
  StatusForms forms = summary(before, name, comparison);
  if (comparison.empty()) return forms;
  // Narrower: the counts alone, then no comparison.
  constexpr std::string_view kAgainst = "against the old one: ";
  if (const size_t at = comparison.find(kAgainst); at != std::string_view::npos) {
    std::string counts(comparison);
    counts.erase(at, kAgainst.size());
    for (std::string& form : summary(before, name, counts)) forms.push_back(std::move(form));
  }
  for (std::string& form : summary(before, name, "")) forms.push_back(std::move(form));
  return forms;
}

StatusForms batch_send_summary(long long files, long long bytes, std::string_view name) {
  return summary("sent " + files_text(files) + ", " + bytes_text(bytes) + ", from ", name, "");
}

StatusForms print_summary(long long bytes, std::string_view name) {
  return summary("captured printer output, " + bytes_text(bytes) + ", into ", name, "");
}
