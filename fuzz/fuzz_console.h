#ifndef Z88IE_FUZZ_FUZZ_CONSOLE_H_
#define Z88IE_FUZZ_FUZZ_CONSOLE_H_

#include <string_view>

/// The console a fuzz target runs against: screens go to /dev/null and every
/// key read gets a key at once, so the error screen, which reports the codes
/// as in z88ie, never stops the run.
void quiet_console();

/// Like quiet_console, but the prompts read `typed` first (a word and its
/// Enter, say) and then keys that never end.
void quiet_console_typing(std::string_view typed);

/// Ends the run as a finding when `condition` is false.
void require(bool condition, const char* what);

#endif  // Z88IE_FUZZ_FUZZ_CONSOLE_H_
