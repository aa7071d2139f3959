#include <ctype.h>
#include <fnmatch.h>
#include <string.h>

namespace {

bool in_class(const char* name, size_t length, unsigned char c) {
  const auto is = [&](const char* class_name) {
    return strlen(class_name) == length && strncmp(name, class_name, length) == 0;
  };
  if (is("alpha")) return isalpha(c);
  if (is("digit")) return isdigit(c);
  if (is("alnum")) return isalnum(c);
  if (is("upper")) return isupper(c);
  if (is("lower")) return islower(c);
  if (is("space")) return isspace(c);
  if (is("blank")) return c == ' ' || c == '\t';
  if (is("punct")) return ispunct(c);
  if (is("print")) return isprint(c);
  if (is("graph")) return isgraph(c);
  if (is("cntrl")) return iscntrl(c);
  if (is("xdigit")) return isxdigit(c);
  return false;
}

// Matches the bracket expression at `p` (just after its '[') against `c`.
// Returns the pattern after its ']', or null when it has none (the '[' is
// then an ordinary character).
const char* match_bracket(const char* p, unsigned char c, bool& matched) {
  matched = false;
  const bool negated = *p == '!' || *p == '^';
  if (negated) ++p;
  bool first = true;
  for (; *p != '\0' && (first || *p != ']'); first = false) {
    if (p[0] == '[' && p[1] == ':') {
      const char* end = strstr(p + 2, ":]");
      if (end != nullptr) {
        matched = matched || in_class(p + 2, static_cast<size_t>(end - (p + 2)), c);
        p = end + 2;
        continue;
      }
    }
    unsigned char low = static_cast<unsigned char>(*p == '\\' && p[1] != '\0' ? *++p : *p);
    ++p;
    unsigned char high = low;
    if (p[0] == '-' && p[1] != ']' && p[1] != '\0') {
      p += p[1] == '\\' && p[2] != '\0' ? 2 : 1;
      high = static_cast<unsigned char>(*p++);
    }
    if (c >= low && c <= high) matched = true;
  }
  if (*p != ']') return nullptr;
  if (negated) matched = !matched;
  return p + 1;
}

bool match(const char* p, const char* s) {
  for (; *p != '\0'; ++s) {
    switch (*p) {
      case '?':
        if (*s == '\0') return false;
        ++p;
        break;
      case '*': {
        while (*p == '*') ++p;
        if (*p == '\0') return true;
        for (;; ++s) {
          if (match(p, s)) return true;
          if (*s == '\0') return false;
        }
      }
      case '[': {
        if (*s == '\0') return false;
        bool matched;
        const char* after = match_bracket(p + 1, static_cast<unsigned char>(*s), matched);
        if (after == nullptr) {
          if (*s != '[') return false;
          ++p;
        } else {
          if (!matched) return false;
          p = after;
        }
        break;
      }
      case '\\':
        if (p[1] != '\0') ++p;
        [[fallthrough]];
      default:
        if (*s != *p) return false;
        ++p;
    }
  }
  return *s == '\0';
}

}  // namespace

int fnmatch(const char* pattern, const char* name, int) {
  return match(pattern, name) ? 0 : FNM_NOMATCH;
}
