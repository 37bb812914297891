#include "app/operations/output_tail.h"

#include <gtest/gtest.h>

#include <string>

namespace zandel {
namespace {

constexpr int Latin = 1252;
constexpr int Korean = 949;

// Count copies of Word separated by single blanks.
std::string Words(const std::string& Word, int Count) {
  std::string text;
  for (int i = 0; i < Count; ++i) {
    text += (i > 0 ? " " : "") + Word;
  }
  return text;
}

std::string Lines(int From, int To) {
  std::string text;
  for (int i = From; i <= To; ++i) {
    if (!text.empty()) {
      text += '\n';
    }
    text += "line ";
    text += std::to_string(i);
  }
  return text;
}

TEST(OutputTail, KeepsTheLastLinesThatFit) {
  struct Case {
    const char* Name;
    std::string Output;
    std::string Text;
    std::size_t Omitted;
  };
  const std::string x100(100, 'x');
  const std::string z100(100, 'z');
  // "line 1" .. "line 9" are 6 characters, "line 10" .. "line 20" 7.
  const Case cases[] = {
      {"nothing", "", "", 0},
      {"blanks and line ends at the end", "done.\r\n\r\n  \t\n", "done.", 0},
      {"every kind of line end", "a\rb\nc\r\nd\n\re", "a\nb\nc\nd\n\ne", 0},
      {"more lines than fit", Lines(1, 20), Lines(13, 20), 9 * 6 + 3 * 7},
      {"one long line, broken at the width", std::string(1000, 'x'),
       x100 + "\n" + x100 + "\n" + x100 + "\n" + x100, 600},
      {"a long last line after short ones", "first\n" + std::string(250, 'y'),
       "first\n" + std::string(100, 'y') + "\n" + std::string(100, 'y') + "\n" +
           std::string(50, 'y'),
       0},
      {"the character limit before the line limit",
       "head\n" + std::string(390, 'z') + "\nlast line",
       z100 + "\n" + z100 + "\n" + z100 + "\n" + std::string(90, 'z') + "\nlast line", 4},
  };
  for (const Case& c : cases) {
    const TOutputTail tail = OutputTail(c.Output, Latin);
    EXPECT_EQ(tail.Text, c.Text) << c.Name;
    EXPECT_EQ(tail.OmittedCharacters, c.Omitted) << c.Name;
  }
}

// A line of words is broken at its blanks, never inside a word: "connection's"
// is 12 characters, so the width of 100 ends 10 characters into the eighth.
TEST(OutputTail, BreaksLongLinesBetweenWords) {
  struct Case {
    const char* Name;
    std::string Output;
    std::string Text;
    std::size_t Omitted;
  };
  const std::string word = "connection's";
  const std::string x150(150, 'x');
  const Case cases[] = {
      {"at the last blank within the width", Words(word, 12),
       Words(word, 7) + "\n" + Words(word, 5), 0},
      {"a blank right at the width", std::string(100, 'a') + " tail",
       std::string(100, 'a') + "\ntail", 0},
      // Only a word wider than a line is broken inside.
      {"a word wider than the line", "short " + x150 + " end",
       "short\n" + std::string(100, 'x') + "\n" + std::string(50, 'x') + " end", 0},
      // The tail starts at a piece, so at a word: the first 14 pieces of 7
      // words (90 characters and the blank after them) do not fit.
      {"the character limit cuts between words", Words(word, 7 * 20),
       Words(word, 7) + "\n" + Words(word, 7) + "\n" + Words(word, 7) + "\n" + Words(word, 7),
       (7 * 20) * 13 - 1 - 4 * 91 + 1},
  };
  for (const Case& c : cases) {
    const TOutputTail tail = OutputTail(c.Output, Latin);
    EXPECT_EQ(tail.Text, c.Text) << c.Name;
    EXPECT_EQ(tail.OmittedCharacters, c.Omitted) << c.Name;
  }
}

TEST(OutputTail, CutsBetweenCharactersNotBytes) {
  // 150 Hangul syllables of two bytes each: the line breaks after 100 of them.
  std::string line;
  for (int i = 0; i < 150; ++i) {
    line += "\xB0\xA1";
  }
  const TOutputTail tail = OutputTail(line + "\r\n", Korean);
  EXPECT_EQ(tail.Text, line.substr(0, 200) + "\n" + line.substr(200));
  EXPECT_EQ(tail.OmittedCharacters, 0u);

  // 450 syllables: the pieces of 50, 100, 100 and 100 at the end fit.
  const TOutputTail cut = OutputTail(line + line + line, Korean);
  EXPECT_EQ(cut.Text.size(), 2u * 350 + 3);
  EXPECT_EQ(cut.OmittedCharacters, 100u);
}

}  // namespace
}  // namespace zandel
