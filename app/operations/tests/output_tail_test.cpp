#include "app/operations/output_tail.h"

#include <gtest/gtest.h>

#include <string>

namespace zandel {
namespace {

constexpr int Latin = 1252;
constexpr int Korean = 949;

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
