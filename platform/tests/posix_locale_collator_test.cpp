// The byte shortcut of the POSIX collator must give ICU's own answer for
// every pair of texts, under locales whose tailorings break it in different
// ways: contractions (Czech "ch", Hungarian "dzs", traditional Spanish "ll"),
// expansions (phonebook German), digits read as numbers, punctuation shifted
// away, and case ignored.
#include "platform/posix/locale_collator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/collation.h"
#include "platform/posix/user_locale.h"

namespace zandel::platform {
namespace {

struct Locale {
  const char* Name;
  UCollationStrength Strength;
};

const Locale Locales[] = {
    {"en_US", UCOL_DEFAULT},
    {"en_US", UCOL_SECONDARY},
    {"ko_KR", UCOL_DEFAULT},
    {"ja_JP", UCOL_DEFAULT},
    {"th_TH", UCOL_DEFAULT},
    {"cs_CZ", UCOL_DEFAULT},
    {"hu_HU", UCOL_DEFAULT},
    {"da_DK", UCOL_DEFAULT},
    {"es_ES@collation=traditional", UCOL_DEFAULT},
    {"de_DE@collation=phonebook", UCOL_DEFAULT},
    {"en_US@colNumeric=yes", UCOL_DEFAULT},
    {"en_US@colAlternate=shifted", UCOL_DEFAULT},
    {"en_US@colStrength=primary", UCOL_DEFAULT},
};

// Texts close to each other, so that equal-but-different pairs are likely
// wherever a locale has them.
std::vector<std::string> Texts() {
  std::vector<std::string> texts = {
      "",         "a",         "A",        "ab",   "a-b",   "a b",   "ab ",    "a'b",    "01",
      "1",        "001",       "ch",       "c",    "h",     "cs",    "ccs",    "cscs",   "dzs",
      "ll",       "l",         "aa",       "\xE5", "ae",    "a\xE4", "Office", "office", "Office 2",
      "Office-2", "Office  2", "home\x01", "home", "x\x7F", "x"};
  std::mt19937 random(20240517);
  const std::string alphabet = "aAcChHlLsSzZdD019 -'.,_~";
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    const int length = static_cast<int>(random() % 6);
    for (int k = 0; k < length; ++k) {
      text += alphabet[random() % alphabet.size()];
    }
    texts.push_back(text);
  }
  return texts;
}

TEST(LocaleCollator, TheByteShortcutGivesTheCollatorsAnswer) {
  const std::vector<std::string> texts = Texts();
  std::mt19937 random(7);
  for (const auto& [name, strength] : Locales) {
    SCOPED_TRACE(name);
    LocaleCollator collator(name, strength);
    for (std::size_t i = 0; i < texts.size(); ++i) {
      // Each text against a few random others and against its neighbours.
      for (const std::size_t k :
           {i, (i + 1) % texts.size(), random() % texts.size(), random() % texts.size()}) {
        ASSERT_EQ(collator.Compare(texts[i], texts[k]),
                  collator.CompareWithoutShortcut(texts[i], texts[k]))
            << "'" << texts[i] << "' / '" << texts[k] << "'";
      }
    }
  }
}

TEST(LocaleCollator, TheShortcutCoversWhatItCanProve) {
  LocaleCollator english("en_US", UCOL_DEFAULT);
  for (const unsigned char c : std::string("aZ09 -.~")) {
    EXPECT_TRUE(english.IsPlain(c)) << c;
  }
  EXPECT_FALSE(english.IsPlain(0x01));  // ignorable
  EXPECT_FALSE(english.IsPlain(0xE9));  // beyond ASCII
  LocaleCollator czech("cs_CZ", UCOL_DEFAULT);
  EXPECT_FALSE(czech.IsPlain('c'));  // "ch" is one letter
  EXPECT_FALSE(czech.IsPlain('h'));
  EXPECT_TRUE(czech.IsPlain('a'));
  LocaleCollator ignoringCase("en_US", UCOL_SECONDARY);
  EXPECT_FALSE(ignoringCase.IsPlain('a'));  // equal to "A"
  EXPECT_TRUE(ignoringCase.IsPlain('1'));
  LocaleCollator numeric("en_US@colNumeric=yes", UCOL_DEFAULT);
  EXPECT_FALSE(numeric.IsPlain('a'));
  EXPECT_EQ(numeric.Compare("01", "1"), TextComparison::Equal);
  LocaleCollator shifted("en_US@colAlternate=shifted", UCOL_DEFAULT);
  EXPECT_EQ(shifted.Compare("a-b", "ab"), TextComparison::Equal);
}

// Where every printable ASCII character is plain, the bytes alone tell which
// texts are plain, as the table's load works it out without a collator.
TEST(LocaleCollator, PrintableAsciiIsPlainWhereItSaysSo) {
  std::vector<std::string> texts = Texts();
  for (const char* more : {"a\x1F", "~\x7F", "\x80", "\xFF", "0123456789abcdef ~"}) {
    texts.emplace_back(more);
  }
  for (const auto& [name, strength] : Locales) {
    SCOPED_TRACE(name);
    LocaleCollator collator(name, strength);
    if (!collator.PrintableIsPlain()) {
      continue;
    }
    for (const std::string& text : texts) {
      ASSERT_EQ(collator.IsPlainText(text), IsPrintableAscii(text)) << "'" << text << "'";
    }
  }
  EXPECT_TRUE(LocaleCollator("en_US", UCOL_DEFAULT).PrintableIsPlain());
  EXPECT_TRUE(LocaleCollator("ko_KR", UCOL_DEFAULT).PrintableIsPlain());
  EXPECT_FALSE(LocaleCollator("cs_CZ", UCOL_DEFAULT).PrintableIsPlain());
  EXPECT_FALSE(LocaleCollator("en_US", UCOL_SECONDARY).PrintableIsPlain());
}

// What the locale makes plain is worked out once for the process and shared:
// threads asking while it is prepared, and after, get what a collator of their
// own finds. Czech, where some letters are not plain, shows a wrong share.
TEST(LocaleCollator, ThreadsShareWhatThePreparationFinds) {
  const char* saved = std::getenv("LC_ALL");
  const std::string before = saved != nullptr ? saved : "";
  ::setenv("LC_ALL", "cs_CZ.UTF-8", 1);
  PrepareLocaleComparison();
  LocaleCollator own(IcuLocaleId(UserLocaleName("LC_COLLATE")), UCOL_DEFAULT);
  const std::vector<std::string> texts = Texts();
  std::vector<bool> plain;
  plain.reserve(texts.size());
  for (const std::string& text : texts) {
    plain.push_back(own.IsPlainText(text));
  }
  std::vector<int> wrong(4, 0);
  std::vector<std::thread> threads;
  threads.reserve(wrong.size());
  for (int& count : wrong) {
    threads.emplace_back([&texts, &plain, &count] {
      for (std::size_t i = 0; i < texts.size(); ++i) {
        count += IsPlainLocaleText(texts[i]) != plain[i] ? 1 : 0;
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  if (saved != nullptr) {
    ::setenv("LC_ALL", before.c_str(), 1);
  } else {
    ::unsetenv("LC_ALL");
  }
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
  EXPECT_FALSE(own.IsPlain('c'));
  EXPECT_TRUE(own.IsPlain('a'));
}

}  // namespace
}  // namespace zandel::platform
