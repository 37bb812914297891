#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandel::platform {
namespace {

using Args = std::vector<std::string>;

TEST(SplitCommandLine, FollowsTheWindowsRules) {
  struct Case {
    const char* Line;
    Args Expected;
  };
  const Case cases[] = {
      {"", {}},
      {" \t ", {}},
      {"prog", {"prog"}},
      {"  prog   a\tb  ", {"prog", "a", "b"}},
      // The program name: quotes group, backslashes are plain.
      {R"("C:\Program Files\x.exe" a)", {R"(C:\Program Files\x.exe)", "a"}},
      {R"(C:\dir\"a b"c d)", {R"(C:\dir\a bc)", "d"}},
      {R"("" a)", {"", "a"}},
      // Quotes group blanks and may open and close mid-argument.
      {R"(p "a b" c)", {"p", "a b", "c"}},
      {R"(p a"b c"d)", {"p", "ab cd"}},
      {R"(p "")", {"p", ""}},
      {R"(p "" "")", {"p", "", ""}},
      {R"(p "unclosed arg)", {"p", "unclosed arg"}},
      // Backslashes: 2n + quote, 2n+1 + quote, and not before a quote.
      {R"(p a\\\b)", {"p", R"(a\\\b)"}},
      {R"(p a\"b)", {"p", R"(a"b)"}},
      {R"(p a\\"b c")", {"p", R"(a\b c)"}},
      {R"(p a\\\"b)", {"p", R"(a\"b)"}},
      {R"(p a\\\\"b c")", {"p", R"(a\\b c)"}},
      {R"(p "a\\")", {"p", R"(a\)"}},
      {R"(p "C:\dir\\" next)", {"p", R"(C:\dir\)", "next"}},
      {R"(p trailing\)", {"p", R"(trailing\)"}},
      // "" inside quotes is one literal quote and quoting goes on.
      {R"(p "a""b c")", {"p", R"(a"b c)"}},
      {R"(p "say ""hi"" now")", {"p", R"(say "hi" now)"}},
      // The forms the apply sequence sends.
      {R"(netsh -c int ip set address name="Local Area Connection" source=dhcp)",
       {"netsh", "-c", "int", "ip", "set", "address", "name=Local Area Connection", "source=dhcp"}},
      {R"(netsh int ip add dns "eth0"  index=2)",
       {"netsh", "int", "ip", "add", "dns", "eth0", "index=2"}},
      {R"(netsh interface ip set dns "" dhcp)",
       {"netsh", "interface", "ip", "set", "dns", "", "dhcp"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SplitCommandLine(c.Line), c.Expected) << c.Line;
  }
}

TEST(JoinCommandLine, SplitsBackIntoTheSameArguments) {
  const Args cases[] = {
      {"prog"},
      {"C:\\Program Files\\x.exe", "plain", ""},
      {"p", "a b", "tab\there", R"(q"uote)", R"(end\)", R"(two\\)", R"(back\"q)"},
      {"p", R"(\\server\share\)", R"(a\\"b)", R"("")", "\\"},
  };
  for (const Args& args : cases) {
    const std::string line = JoinCommandLine(args);
    EXPECT_EQ(SplitCommandLine(line), args) << line;
  }
  EXPECT_EQ(JoinCommandLine({"p", "a", "b c"}), R"(p a "b c")");
}

// In the East Asian code pages the second byte of a character may be 0x5C,
// which Windows does not read as a backslash: "機能" in code page 932 ends
// with one. Quoting leaves it alone and splitting keeps it, while in a
// one-byte code page the same byte is a backslash to double.
TEST(QuotedArgument, ASecondByteOf0x5CIsNoBackslash) {
  const std::string kinou = "\x8B\x40\x94\x5C";  // 機能
  const struct {
    int CodePage;
    std::string Quoted;
  } cases[] = {
      {932, "\"" + kinou + "\""},
      {936, "\"" + kinou + "\""},
      {950, "\"" + kinou + "\""},
      {1252, "\"" + kinou + "\\\""},
  };
  for (const auto& [codePage, quoted] : cases) {
    EXPECT_EQ(QuotedArgument(kinou, codePage), quoted) << codePage;
    EXPECT_EQ(SplitCommandLine("netsh name=" + quoted, codePage), (Args{"netsh", "name=" + kinou}))
        << codePage;
    const Args args{"C:\\" + kinou + "\\x.exe", kinou + "\"q", kinou + " x"};
    EXPECT_EQ(SplitCommandLine(JoinCommandLine(args, codePage), codePage), args) << codePage;
  }
}

}  // namespace
}  // namespace zandel::platform
