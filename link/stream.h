#ifndef Z88IE_LINK_STREAM_H_
#define Z88IE_LINK_STREAM_H_

/// The Z88's Import/Export byte stream, which is also the batch file's format.
///   ESC N name ESC F data ESC E   one file
///   ESC Z                         end of the batch (may also end a file's data)
///   ESC B h l                     one data byte as two upper-case hex digits

constexpr int ESC = 0x1B;
constexpr int CR = 0x0D;
constexpr int LF = 0x0A;
constexpr int CTRL_Z = 0x1A;

/// The letters that follow ESC.
constexpr int START_OF_NAME = 'N';
constexpr int START_OF_DATA = 'F';
constexpr int END_OF_DATA = 'E';
constexpr int END_OF_STREAM = 'Z';
constexpr int ESCAPED_BYTE = 'B';

/// What next_decoded_byte returns besides data bytes (0-255). A malformed
/// ESC B sequence can yield other values, negative ones included.
constexpr int END_OF_FILE = -1;   ///< ESC E, or the source has ended
constexpr int END_OF_BATCH = -2;  ///< ESC Z
constexpr int BAD_ESCAPE = -3;    ///< any other byte after ESC; error 200 shown

/// Size of the name buffers: 255 characters and the terminating NUL. A
/// typed word goes straight into host_file_name, so it is also the size of
/// a prompt's word (kWordBufferSize), which read_word's parameter enforces.
constexpr int kNameBufferSize = 256;

/// The name exactly as it came after ESC N (at most 255 bytes of it).
extern char header_name[kNameBufferSize];
/// The host file name: a typed word, or the part of header_name after its
/// last '/' (the whole name when it has none).
extern char host_file_name[kNameBufferSize];

#endif  // Z88IE_LINK_STREAM_H_
