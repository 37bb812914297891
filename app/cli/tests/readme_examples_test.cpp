// The zandel-cli examples of the README, run as written, in the README's
// order, by the real program in a scratch folder: a reader who types them one
// after the other gets exit code 0 from each. The examples that need a
// connection of the machine (current, apply and the trial's commands) are
// left to the tests in network namespaces.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/cli/tests/program_folder.h"
#include "platform/process.h"
#include "tests/support/scratch_folder.h"

namespace zandel::cli {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One example: its words as the shell would split them, and the file its
// standard output is sent to ("> FILE"), if any.
struct TExample {
  std::string Line;
  std::vector<std::string> Words;
  std::optional<std::string> Output;
};

std::vector<std::string> Words(const std::string& Line) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (const char c : Line) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) {
        words.push_back(word);
      }
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) {
    words.push_back(word);
  }
  return words;
}

// The README's indented "zandel-cli ..." lines, a trailing backslash joining
// a line to the next.
std::vector<TExample> ReadmeExamples() {
  std::ifstream readme(ZANDEL_README);
  std::vector<TExample> examples;
  std::string line;
  std::string pending;
  while (std::getline(readme, line)) {
    const bool continues = !pending.empty();
    if (!continues && line.rfind("    zandel-cli ", 0) != 0) {
      continue;
    }
    const std::size_t first = line.find_first_not_of(' ');
    pending += (continues ? " " : "") + line.substr(first);
    if (!pending.empty() && pending.back() == '\\') {
      pending.pop_back();
      while (!pending.empty() && pending.back() == ' ') {
        pending.pop_back();
      }
      continue;
    }
    TExample example{pending, Words(pending), std::nullopt};
    pending.clear();
    const auto redirect = std::find(example.Words.begin(), example.Words.end(), ">");
    if (redirect != example.Words.end() && std::next(redirect) != example.Words.end()) {
      example.Output = *std::next(redirect);
      example.Words.erase(redirect, example.Words.end());
    }
    examples.push_back(example);
  }
  return examples;
}

bool NeedsAConnection(const TExample& Example) {
  static const std::set<std::string> commands{"current", "apply", "confirm", "revert"};
  for (const std::string& word : Example.Words) {
    if (commands.contains(word)) {
      return true;
    }
  }
  return false;
}

TEST(ReadmeExamples, EachRunsAsWrittenInItsOrder) {
  const std::vector<TExample> examples = ReadmeExamples();
  ASSERT_GT(examples.size(), 10u) << "the README's zandel-cli examples were not found";
  const testing::ScratchCurrentDirectory folder;
  const std::string program = (testing::ProgramFolder() / "zandel-cli").string();
  int run = 0;
  for (TExample example : examples) {
    if (NeedsAConnection(example)) {
      continue;
    }
    SCOPED_TRACE(example.Line);
    example.Words.front() = program;
    const platform::ProcessResult result = platform::RunProcess(example.Words, 60s);
    EXPECT_EQ(result.ExitCode, 0) << result.Output;
    if (example.Output) {
      std::ofstream(*example.Output, std::ios::binary) << result.Output;
    }
    ++run;
  }
  EXPECT_GT(run, 10);
  EXPECT_TRUE(fs::exists("ZeVA.dat"));
  EXPECT_TRUE(fs::exists("other.dat"));
}

}  // namespace
}  // namespace zandel::cli
