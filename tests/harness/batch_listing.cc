#include "harness/batch_listing.h"

#include <stdio.h>
#include <stdlib.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace z88test {

namespace {

constexpr std::string_view kClear = "\f\x1b[H\x1b[2J";
constexpr std::string_view kAnyKey = "<Hit any key to continue>\n";
constexpr std::string_view kTotal = "Total of ";
constexpr std::string_view kErrorNumber = "VARKEL - Error number ";

size_t count(const std::string& text, std::string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Splits "NAME<blanks>CHECKSUM<blank>LENGTH" from the right.
bool parse_entry_line(const std::string& line, ListedEntry* entry) {
  const size_t length_at = line.rfind(' ');
  if (length_at == std::string::npos) return false;
  size_t end = line.find_last_not_of(' ', length_at);
  if (end == std::string::npos) return false;
  const size_t checksum_at = line.rfind(' ', end);
  if (checksum_at == std::string::npos) return false;
  char* rest = nullptr;
  entry->checksum = static_cast<unsigned>(strtoul(line.c_str() + checksum_at + 1, &rest, 10));
  if (rest != line.c_str() + end + 1) return false;
  entry->length = strtod(line.c_str() + length_at + 1, &rest);
  if (*rest != '\0') return false;
  const size_t name_end = line.find_last_not_of(' ', checksum_at);
  entry->name = name_end == std::string::npos ? "" : line.substr(0, name_end + 1);
  return true;
}

}  // namespace

void PrintTo(const BatchListing& listing, std::ostream* os) {
  for (const ListedEntry& e : listing.entries) {
    *os << "\n  [" << e.name << "] " << e.checksum << " " << e.length;
  }
  if (listing.total) {
    *os << "\n  total " << listing.total->files << " " << listing.total->checksum << " "
        << listing.total->length;
  }
  for (int code : listing.errors) *os << "\n  error " << code;
}

BatchListing key_h_listing(Session& session, const std::string& file_name) {
  BatchListing listing;
  if (!session.wait_for_screen(kMainMenu) || !session.wait_for_key_read()) return listing;
  session.type("H");
  if (!session.wait_for_screen("Batch File to Catalog : ")) return listing;
  const size_t from = session.output().size();
  session.type(file_name + "\r");
  const std::string menu = std::string(kClear) + kMainMenu;
  // Every error screen and the total line wait for a key.
  size_t answered = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  std::string shown;
  while (std::chrono::steady_clock::now() < deadline) {
    shown = session.output().substr(from);
    if (shown.ends_with(menu)) break;
    size_t pauses = count(shown, kAnyKey);
    if (size_t at = shown.find(kTotal);
        at != std::string::npos && shown.find('\n', at) != shown.npos) {
      ++pauses;
    }
    if (pauses > answered && session.wait_for_key_read()) {
      session.type("k");
      ++answered;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (shown.ends_with(menu)) shown.resize(shown.size() - menu.size());
  for (const std::string& line : lines_of(shown)) {
    std::string text = line;
    for (size_t at = text.find(kClear); at != std::string::npos; at = text.find(kClear)) {
      text.erase(at, kClear.size());
    }
    ListedEntry entry;
    if (text.starts_with(kErrorNumber)) {
      listing.errors.push_back(atoi(text.c_str() + kErrorNumber.size()));
    } else if (text.starts_with(kTotal)) {
      ListedTotal total;
      char files[16];
      if (sscanf(text.c_str(), "Total of %lld %15s", &total.files, files) == 2 &&
          parse_entry_line(text, &entry)) {
        total.checksum = entry.checksum;
        total.length = entry.length;
        listing.total = total;
      }
    } else if (text.starts_with("File name ") || text.empty() || text == file_name) {
      continue;
    } else if (parse_entry_line(text, &entry)) {
      listing.entries.push_back(entry);
    }
  }
  return listing;
}

BatchListing z88batch_listing(const std::string& out, const std::string& err) {
  BatchListing listing;
  for (const std::string& line : lines_of(out)) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    if (fields.size() == 4 && fields[0] == "Total") {
      listing.total =
          ListedTotal{atoll(fields[1].c_str()), static_cast<unsigned>(atoi(fields[2].c_str())),
                      atof(fields[3].c_str())};
    } else if (fields.size() == 3) {
      listing.entries.push_back(ListedEntry{
          fields[0], static_cast<unsigned>(atoi(fields[1].c_str())), atof(fields[2].c_str())});
    } else {
      listing.entries.push_back(ListedEntry{"unreadable line: " + line, 0, 0});
    }
  }
  for (const std::string& line : lines_of(err)) {
    const size_t at = line.find(": error ");
    listing.errors.push_back(at == std::string::npos ? -1 : atoi(line.c_str() + at + 8));
  }
  return listing;
}

}  // namespace z88test
