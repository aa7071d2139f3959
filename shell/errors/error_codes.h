#ifndef Z88IE_SHELL_ERRORS_ERROR_CODES_H_
#define Z88IE_SHELL_ERRORS_ERROR_CODES_H_

/// Every code the error screen can show, by name. The numbers are part of
/// the program's face (users quote them, the manual lists them), so each
/// stands beside its name. Grouped in hundreds by the kind of failure: 100s
/// the batch file, 200s the stream's structure, 300s the batch send, 400s a
/// single file on the host, 500s a single-file receive from the Z88, 600s
/// the print capture, 700s the Z88's silence.
enum ErrorCode : int {
  kBatchSaveCannotOpen = 100,   ///< the batch file to save into
  kBatchSaveWriteFailed = 101,  ///< a write to the batch file being saved
  kBatchSaveCloseFailed = 102,  ///< closing the batch file being saved
  kBatchFileCannotOpen = 103,   ///< the batch file to catalog
  kBatchSaveLineEnded = 104,    ///< the line ended before the end of the batch
  kBatchSaveDamaged = 105,      ///< the batch captured breaks the stream's rules
  kBadBatchStructure = 200,     ///< a stream that breaks the escape rules
  kBadNameTerminator = 201,     ///< a name in a batch file not ended by ESC F
  kBatchSendCannotOpen = 300,   ///< the batch file to send
  kBatchSendWriteFailed = 301,  ///< the line failed during a batch send
  kOutputCannotOpen = 400,      ///< the host file to receive into
  kInputCannotOpen = 401,       ///< the host file to send
  kInputCloseFailed = 402,      ///< closing the host file sent
  kFileSendWriteFailed = 403,   ///< the line failed during a single-file send
  kOutputWriteFailed = 404,     ///< a write to the received file
  kSyncFailed = 500,            ///< the line ended before an ESC arrived
  kBadNameHeader = 501,         ///< an ESC not followed by N
  kBadFileHeader = 502,         ///< a name not ended by ESC F
  kReceiveLineEnded = 503,      ///< the line ended within a received file
  kPrintCannotOpen = 600,       ///< z88print.prn
  kPrintLineEnded = 601,        ///< the line ended before ESC ESC
  kPrintCloseFailed = 602,      ///< closing z88print.prn
  kPrintWriteFailed = 603,      ///< a write to z88print.prn
  kNothingReceived = 700,       ///< a wait with a time-out in which the Z88 sent nothing
};

#endif  // Z88IE_SHELL_ERRORS_ERROR_CODES_H_
