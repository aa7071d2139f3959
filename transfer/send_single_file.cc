#include "transfer/send_single_file.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include "link/byte_source.h"
#include "link/codec.h"
#include "link/serial_link.h"
#include "link/stream.h"
#include "shell/clock.h"
#include "shell/console.h"
#include "shell/error_report.h"
#include "shell/progress.h"
#include "shell/status_line.h"
#include "shell/wait.h"
#include "transfer/failure_reason.h"
#include "transfer/host_text.h"
#include "transfer/input_file.h"
#include "transfer/transfer_mode.h"
#include "transfer/transfer_status.h"

namespace {

constexpr int kPauseSeconds = 10;

// One read of a text file: at most 511 characters and the NUL.
constexpr int kTextLineSize = 512;
char text_line[kTextLineSize];

// The bytes of the host file sent so far, for the progress.
long long bytes_sent = 0;

// Whether a data byte must go out as ESC B h l. A plain ESC would start a
// control sequence at the Z88's end (ESC E, ESC Z), so text escapes it too.
bool needs_escape(int byte, int mode) {
  if (byte > 0x7F) return seven_bit_link == 1;
  if (mode == kTextMode) return byte == ESC;
  return byte < 0x20;
}

// Each sender returns 0, or -1 at the first byte the line did not take.

int send_plain(int byte) { return link_put(byte) < 0 ? -1 : 0; }

int send_data_byte(int byte, int mode) {
  return needs_escape(byte, mode) ? send_escaped_byte(byte) : send_plain(byte);
}

int send_header(const char* name) {
  if (send_plain(ESC) < 0 || send_plain(START_OF_NAME) < 0) return -1;
  for (const char* p = name; *p != '\0'; ++p) {
    if (send_plain(static_cast<unsigned char>(*p)) < 0) return -1;
  }
  if (send_plain(ESC) < 0 || send_plain(START_OF_DATA) < 0) return -1;
  return 0;
}

// Reads the next piece of a text file into text_line: up to and including
// the next line end, but at most 511 characters. Returns its length, 0 at
// the end of the file.
int read_text_piece(FILE* file) {
  int length = 0;
  while (length < kTextLineSize - 1) {
    int c = host_text_get(file);
    if (c < 0) break;
    text_line[length++] = static_cast<char>(c);
    if (c == '\n') break;
  }
  text_line[length] = '\0';
  return length;
}

int send_text(FILE* file) {
  for (int length = read_text_piece(file); length > 0; length = read_text_piece(file)) {
    act_on_pending_signals();  // the line may keep up for a long file
    // The file's own position: the CRs the text convention drops count too.
    bytes_sent = ftello(file);
    if (text_line[length - 1] == '\n') --length;
    // Sent by its length, not as a string: a NUL in the file is data too.
    for (int i = 0; i < length; ++i) {
      if (send_data_byte(static_cast<unsigned char>(text_line[i]), kTextMode) < 0) return -1;
    }
    if (send_plain(CR) < 0) return -1;
  }
  return 0;
}

int send_binary(FILE* file, int mode) {
  FileSource source(file, act_on_pending_signals);
  for (int c = source.take(); c >= 0; c = source.take()) {
    if (send_data_byte(c, mode) < 0) return -1;
    ++bytes_sent;
  }
  return 0;
}

// ESC Z ends both the file and the transfer; no ESC E goes before it.
int send_end() { return send_plain(ESC) < 0 ? -1 : send_plain(END_OF_STREAM); }

}  // namespace

int send_single_file(int mode) {
  clear_screen();
  fputs(
      mode == kTextMode ? "\nHost -> Z88 text file transfer" : "\nHost -> Z88 binary file transfer",
      stdout);
  fputs("\n\nHost file to transfer : ", stdout);
  const bool whole = read_word(host_file_name);
  if (asks_way_back(host_file_name)) return 0;
  char name[kNameBufferSize];
  strcpy(name, host_file_name);

  set_error_subject(name);
  // Binary mode for both: host_text_get carries the text convention.
  FILE* file = whole ? open_input_file(name) : nullptr;
  if (file == nullptr) {
    report_error(kInputCannotOpen, whole ? file_failure_reason(errno) : name_too_long_reason());
    return -1;
  }
  struct stat status;
  const long long size = fstat(fileno(file), &status) == 0 ? status.st_size : 0;
  const PauseEnd pause = pause_seconds(kPauseSeconds, [&](int left, bool keys_taken) {
    return send_countdown(name, left, keys_taken);
  });
  if (pause == PauseEnd::kCancelled) {
    fclose(file);
    return 0;
  }

  bytes_sent = 0;
  ProgressLine progress(
      [&](double seconds) { return send_progress(name, bytes_sent, size, seconds); });
  const bool sent = send_header(name) == 0 &&
                    (mode == kTextMode ? send_text(file) : send_binary(file, mode)) == 0 &&
                    send_end() == 0;
  if (sent) bytes_sent = size;
  progress.finish();
  if (!sent) {
    fclose(file);
    report_error(kFileSendWriteFailed, link_failure());
    return -1;
  }
  if (fclose(file) != 0) {
    report_error(kInputCloseFailed, file_failure_reason(errno));
    return -1;
  }
  set_menu_status(sent_summary(name, size));
  return 0;
}
