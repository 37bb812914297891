// Locale comparison on Windows: CompareStringA under the user's default
// locale, which reports 0 when it cannot compare.

#include "platform/collation.h"

#include <windows.h>

#include <climits>

namespace zandel::platform {

namespace {

TextComparison Compare(DWORD Flags, std::string_view A, std::string_view B) {
  if (A.size() > INT_MAX || B.size() > INT_MAX) {
    return TextComparison::Failed;
  }
  // An empty view may carry no pointer; the system wants one.
  const char* a = A.empty() ? "" : A.data();
  const char* b = B.empty() ? "" : B.data();
  switch (CompareStringA(LOCALE_USER_DEFAULT, Flags, a, static_cast<int>(A.size()), b,
                         static_cast<int>(B.size()))) {
    case CSTR_EQUAL:
      return TextComparison::Equal;
    case 0:
      return TextComparison::Failed;
    default:
      return TextComparison::NotEqual;
  }
}

}  // namespace

TextComparison CompareLocaleText(std::string_view A, std::string_view B) {
  return Compare(0, A, B);
}

TextComparison CompareLocaleTextIgnoreCase(std::string_view A, std::string_view B) {
  return Compare(NORM_IGNORECASE, A, B);
}

// The system's comparison gives no proof about any character (word sort
// weighs hyphens and apostrophes apart), so every text is compared by it.
bool IsPlainLocaleText(std::string_view /*Text*/) {
  return false;
}

bool PrintableAsciiIsPlain() {
  return false;
}

// Nothing is plain here, so there is nothing to work out ahead.
void PrepareLocaleComparison() {}

}  // namespace zandel::platform
