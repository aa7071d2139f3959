#include "transfer/send_single_file.h"

#include <errno.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "codec/byte_source.h"
#include "codec/codec.h"
#include "codec/stream.h"
#include "console/clock.h"
#include "console/console.h"
#include "console/screen.h"
#include "console/status_line.h"
#include "errors/error_report.h"
#include "link/serial_link.h"
#include "transfer/failure_reason.h"
#include "transfer/host_text.h"
#include "transfer/input_file.h"
#include "transfer/line_writer.h"
#include "transfer/requested_file.h"
#include "transfer/transfer_status.h"
#include "transfer/transfer_watch.h"
#include "wait/wait.h"

namespace {

// One read of a text file: at most 511 characters and the NUL.
constexpr int kTextLineSize = 512;

// One send of a file: how its bytes go, and how far it has come.
struct FileSend {
  int mode;
  int seven_bit_link;
  // The bytes of the host file sent so far, for the progress.
  long long bytes_sent = 0;
  LineWriter line = {};
  char text_line[kTextLineSize] = {};
};

// Whether a data byte must go out as ESC B h l. A plain ESC would start a
// control sequence at the Z88's end (ESC E, ESC Z), so text escapes it too.
bool needs_escape(int byte, const FileSend& send) {
  if (byte > 0x7F) return send.seven_bit_link == 1;
  if (send.mode == kTextMode) return byte == ESC;
  return byte < 0x20;
}

// Each sender returns 0, or -1 at the first block the line did not take.

int send_plain(int byte, FileSend& send) { return send.line.put(byte) ? 0 : -1; }

int send_data_byte(int byte, FileSend& send) {
  if (!needs_escape(byte, send)) return send_plain(byte, send);
  return send.line.put_escaped(byte) ? 0 : -1;
}

int send_header(const char* name, FileSend& send) {
  if (send_plain(ESC, send) < 0 || send_plain(START_OF_NAME, send) < 0) return -1;
  for (const char* p = name; *p != '\0'; ++p) {
    if (send_plain(static_cast<unsigned char>(*p), send) < 0) return -1;
  }
  if (send_plain(ESC, send) < 0 || send_plain(START_OF_DATA, send) < 0) return -1;
  return 0;
}

// Reads the next piece of a text file into text_line: up to and including
// the next line end, but at most 511 characters. Returns its length, 0 at
// the end of the file.
int read_text_piece(FILE* file, char (&text_line)[kTextLineSize]) {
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

int send_text(FILE* file, FileSend& send) {
  char(&text_line)[kTextLineSize] = send.text_line;
  for (int length = read_text_piece(file, text_line); length > 0;
       length = read_text_piece(file, text_line)) {
    act_on_pending_signals();  // the line may keep up for a long file
    // The file's own position: the CRs the text convention drops count too.
    send.bytes_sent = ftello(file);
    if (text_line[length - 1] == '\n') --length;
    // Sent by its length, not as a string: a NUL in the file is data too.
    for (int i = 0; i < length; ++i) {
      if (send_data_byte(static_cast<unsigned char>(text_line[i]), send) < 0) return -1;
    }
    if (send_plain(CR, send) < 0) return -1;
  }
  return 0;
}

int send_binary(FILE* file, FileSend& send) {
  FileSource source(file, act_on_pending_signals);
  for (int c = source.take(); c >= 0; c = source.take()) {
    if (send_data_byte(c, send) < 0) return -1;
    ++send.bytes_sent;
  }
  return 0;
}

// ESC Z ends both the file and the transfer; no ESC E goes before it. All
// that was gathered goes out with it.
int send_end(FileSend& send) {
  if (send_plain(ESC, send) < 0 || send_plain(END_OF_STREAM, send) < 0) return -1;
  return send.line.flush() ? 0 : -1;
}

}  // namespace

TransferOutcome send_single_file(TransferState& state, int mode, const TransferRequest& request) {
  if (request.screens) {
    clear_screen();
    fputs(mode == kTextMode ? "\nHost -> Z88 text file transfer"
                            : "\nHost -> Z88 binary file transfer",
          screen_stream());
    fputs("\n\nHost file to transfer : ", screen_stream());
  }
  bool whole = true;
  if (!take_requested_file(request, state.host_file_name, &whole))
    return TransferOutcome::cancelled_by_user();
  char name[kNameBufferSize];
  strcpy(name, state.host_file_name);
  // The Z88 stores the file under the name in its header: the host file's,
  // or the one asked for.
  const std::string z88_name = request.z88_name.empty() ? name : request.z88_name;

  TransferOutcome outcome;
  outcome.name = name;
  set_error_subject(name);
  // Binary mode for both: host_text_get carries the text convention.
  FILE* file = whole ? open_input_file(name) : nullptr;
  if (file == nullptr) {
    outcome.fail(kInputCannotOpen, whole ? file_failure_reason(errno) : name_too_long_reason());
    return outcome;
  }
  struct stat status;
  const long long size = fstat(fileno(file), &status) == 0 ? status.st_size : 0;
  const int wait = request.wait_seconds >= 0 ? request.wait_seconds : kSendPauseSeconds;
  const PauseEnd pause = pause_seconds(
      wait, [&](int left, bool keys_taken) { return send_countdown(z88_name, left, keys_taken); });
  if (pause == PauseEnd::kCancelled) {
    fclose(file);
    return TransferOutcome::cancelled_by_user();
  }

  FileSend send{.mode = mode, .seven_bit_link = state.seven_bit_link};
  TransferWatch watch;
  watch.show_progress(
      [&](double seconds) { return send_progress(name, send.bytes_sent, size, seconds); });
  const bool sent = send_header(z88_name.c_str(), send) == 0 &&
                    (mode == kTextMode ? send_text(file, send) : send_binary(file, send)) == 0 &&
                    send_end(send) == 0;
  if (sent) send.bytes_sent = size;
  watch.finish_progress();
  if (!sent) {
    fclose(file);
    outcome.bytes = send.bytes_sent;
    outcome.fail(kFileSendWriteFailed, link_failure());
    return outcome;
  }
  if (fclose(file) != 0) {
    outcome.bytes = size;
    outcome.fail(kInputCloseFailed, file_failure_reason(errno));
    return outcome;
  }
  outcome.files = 1;
  outcome.bytes = size;
  outcome.summary = sent_summary(name, size);
  return outcome;
}
