#ifndef Z88IE_BENCH_Z88_STREAM_H_
#define Z88IE_BENCH_Z88_STREAM_H_

#include <cstddef>
#include <string>

/// `size` bytes of random binary data, the same for the same seed.
std::string random_bytes(size_t size, unsigned seed = 88);

/// One file as the Z88 sends it: ESC N name ESC F data ESC E, with the bytes
/// 0x20-0x7E, CR, LF and TAB plain and every other byte as ESC B h l.
std::string z88_file(const std::string& name, const std::string& data);

#endif  // Z88IE_BENCH_Z88_STREAM_H_
