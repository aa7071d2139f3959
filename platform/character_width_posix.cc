#include <locale.h>
#include <wchar.h>

#include "platform/character_width.h"
#if defined(__APPLE__)
#include <xlocale.h>
#endif

namespace {

#if defined(__APPLE__)
constexpr const char* kUtf8Locale = "UTF-8";
#else
constexpr const char* kUtf8Locale = "C.UTF-8";
#endif

}  // namespace

int utf8_character_width(char32_t code) {
  static const locale_t utf8 = newlocale(LC_CTYPE_MASK, kUtf8Locale, static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) return -1;
  const locale_t previous = uselocale(utf8);
  // A wchar_t holds the code point itself (the C library's wide characters
  // are ISO 10646), so no conversion through the locale is needed.
  const int width = wcwidth(static_cast<wchar_t>(code));
  uselocale(previous);
  return width;
}
