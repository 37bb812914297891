/*
 * Splits locale names into language, script and region, and finds the name that applies from
 * environment variables. The parser cuts off the modifier and the code set first, then tells the
 * remaining fields apart by length and content, using the small character helpers. UserLocaleName
 * merely supplies getenv as the lookup; its result still has to be passed to ParseLocaleName to be
 * split.
 */
#include "platform/posix/user_locale.h"

#include <cctype>
#include <cstdlib>

namespace zandel::platform {

namespace {

std::string Lower(std::string_view Text) {
  std::string result(Text);
  for (char& c : result) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return result;
}

std::string Upper(std::string_view Text) {
  std::string result(Text);
  for (char& c : result) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return result;
}

// True for empty text, unlike IsDigits, so callers test the length first.
bool IsAlpha(std::string_view Text) {
  for (char c : Text) {
    if (std::isalpha(static_cast<unsigned char>(c)) == 0) {
      return false;
    }
  }
  return true;
}

bool IsDigits(std::string_view Text) {
  for (char c : Text) {
    if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
      return false;
    }
  }
  return !Text.empty();
}

}  // namespace

LocaleParts ParseLocaleName(std::string_view LocaleName) {
  LocaleParts parts;
  std::string_view name = LocaleName;
  std::string_view modifier;
  if (const auto at = name.find('@'); at != std::string_view::npos) {
    modifier = name.substr(at + 1);
    name = name.substr(0, at);
  }
  if (const auto dot = name.find('.'); dot != std::string_view::npos) {
    name = name.substr(0, dot);
  }
  if (name == "C" || name == "POSIX") {
    return parts;
  }

  bool first = true;
  while (!name.empty()) {
    const auto end = name.find_first_of("_-");
    const std::string_view field = name.substr(0, end);
    name = end == std::string_view::npos ? std::string_view() : name.substr(end + 1);
    // A script counts only ahead of a region: "zh-Hant-TW" gives zh, Hant, TW, while a four-letter
    // field after the region is skipped. Of several regions the first stays.
    if (first) {
      parts.Language = Lower(field);
      first = false;
    } else if (field.size() == 4 && IsAlpha(field) && parts.Script.empty() &&
               parts.Region.empty()) {
      parts.Script = Upper(field.substr(0, 1)) + Lower(field.substr(1));
    } else if ((field.size() == 2 && IsAlpha(field)) || (field.size() == 3 && IsDigits(field))) {
      if (parts.Region.empty()) {
        parts.Region = Upper(field);
      }
    }
  }

  // Runs last, so a known modifier replaces a script found in the name.
  const std::string mod = Lower(modifier);
  if (mod == "latin") {
    parts.Script = "Latn";
  } else if (mod == "cyrillic") {
    parts.Script = "Cyrl";
  }
  return parts;
}

std::string LocaleNameFromEnvironment(const char* Category, const EnvironmentLookup& GetEnv) {
  for (const char* variable : {"LC_ALL", Category, "LANG"}) {
    const char* value = GetEnv(variable);
    // A variable set to empty text counts as unset and the next one is tried.
    if (value != nullptr && *value != '\0') {
      return value;
    }
  }
  return "C";
}

std::string UserLocaleName(const char* Category) {
  return LocaleNameFromEnvironment(Category,
                                   [](const char* Variable) { return std::getenv(Variable); });
}

}  // namespace zandel::platform
