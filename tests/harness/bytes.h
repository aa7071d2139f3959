#ifndef Z88IE_TESTS_HARNESS_BYTES_H_
#define Z88IE_TESTS_HARNESS_BYTES_H_

#include <string>
#include <string_view>

namespace z88test {

/// Stream bytes written with '^' for ESC, so that "^BFF" reads as ESC B F F.
std::string stream(std::string text);

/// ESC followed by `rest`.
std::string esc(std::string_view rest);

/// Every byte value from 0 to 255 in order, `times` over.
std::string every_byte_value(int times = 1);

/// What a text receive stores of Z88 data: each CR and each LF a CR LF.
std::string text_receive_form(std::string_view data);

/// Data as the Z88's Import/Export popdown puts them on the line: printable
/// ASCII, CR, LF and TAB plain, every other byte as ESC B and two upper-case
/// hex digits.
std::string z88_data(std::string_view data);

/// One file as the Z88 sends it: ESC N, the name, ESC F, the data as
/// z88_data puts them, ESC E.
std::string z88_file(std::string_view name, std::string_view data);

}  // namespace z88test

#endif  // Z88IE_TESTS_HARNESS_BYTES_H_
