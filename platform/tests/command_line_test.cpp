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

}  // namespace
}  // namespace zandel::platform
