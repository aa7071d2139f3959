#ifndef Z88IE_SHELL_ERRORS_ERROR_CODES_H_
#define Z88IE_SHELL_ERRORS_ERROR_CODES_H_

/// Every code the error screen can show: its name, its number and its
/// message, one row each, from which both the names (ErrorCode) and the
/// table the messages are looked up in (error_table) are made, so that a new
/// error is one row here and one in the manual page. The numbers are part of
/// the program's face (users quote them, the manual lists them). Grouped in
/// hundreds by the kind of failure: 100s the batch file, 200s the stream's
/// structure, 300s the batch send, 400s a single file on the host, 500s a
/// single-file receive from the Z88, 600s the print capture.
// clang-format off
#define Z88_ERROR_ROWS(ROW) \
  /* the batch file to save into */ \
  ROW(kBatchSaveCannotOpen, 100, "Unable to open batch save file") \
  /* a write to the batch file being saved */ \
  ROW(kBatchSaveWriteFailed, 101, "Error writing to batch save file") \
  /* closing the batch file being saved */ \
  ROW(kBatchSaveCloseFailed, 102, "Error attempting to close batch file") \
  /* the batch file to catalog */ \
  ROW(kBatchFileCannotOpen, 103, "Error opening batch file") \
  /* the line ended before the end of the batch */ \
  ROW(kBatchSaveLineEnded, 104, "End of file from Z88 while saving batch") \
  /* the batch captured breaks the stream's rules */ \
  ROW(kBatchSaveDamaged, 105, "Damaged batch received from Z88") \
  /* the batch captured holds no file */ \
  ROW(kBatchSaveEmpty, 106, "No files received from Z88") \
  /* a stream that breaks the escape rules */ \
  ROW(kBadBatchStructure, 200, "Unable to process batch file - bad file structure") \
  /* a name in a batch file not ended by ESC F */ \
  ROW(kBadNameTerminator, 201, "Bad file name terminator in batch file") \
  /* the batch file to send */ \
  ROW(kBatchSendCannotOpen, 300, "Unable to open batch file for input") \
  /* the line failed during a batch send */ \
  ROW(kBatchSendWriteFailed, 301, "Error writing batch file to Z88") \
  /* the host file to receive into */ \
  ROW(kOutputCannotOpen, 400, "Error opening output file") \
  /* the host file to send */ \
  ROW(kInputCannotOpen, 401, "Error opening input file") \
  /* closing the host file sent */ \
  ROW(kInputCloseFailed, 402, "Error closing input file") \
  /* the line failed during a single-file send */ \
  ROW(kFileSendWriteFailed, 403, "Error writing file to Z88") \
  /* a write to the received file */ \
  ROW(kOutputWriteFailed, 404, "Error writing output file") \
  /* the line ended before an ESC arrived */ \
  ROW(kSyncFailed, 500, "Error synchronizing with Z88") \
  /* an ESC not followed by N */ \
  ROW(kBadNameHeader, 501, "Bad file name header") \
  /* a name not ended by ESC F */ \
  ROW(kBadFileHeader, 502, "Bad start of file header") \
  /* the line ended within a received file */ \
  ROW(kReceiveLineEnded, 503, "End of file from Z88 while receiving file") \
  /* z88print.prn */ \
  ROW(kPrintCannotOpen, 600, "Unable to open printer output file") \
  /* the line ended before ESC ESC */ \
  ROW(kPrintLineEnded, 601, "End of file from Z88 while reading printer data") \
  /* closing z88print.prn */ \
  ROW(kPrintCloseFailed, 602, "Unable to close printer output file") \
  /* a write to z88print.prn */ \
  ROW(kPrintWriteFailed, 603, "Error writing printer output file")
// clang-format on

#define Z88_ERROR_ENUMERATOR(name, number, message) name = number,
enum ErrorCode : int { Z88_ERROR_ROWS(Z88_ERROR_ENUMERATOR) };
#undef Z88_ERROR_ENUMERATOR

#endif  // Z88IE_SHELL_ERRORS_ERROR_CODES_H_
