#include "platform/command_line.h"

#include <cstddef>

namespace zandel::platform {

namespace {

bool IsBlank(char C) {
  return C == ' ' || C == '\t';
}

// Whether Text holds a two-byte character at I: a lead byte and a second
// byte in the range second bytes take (a quote or a blank never is one).
bool IsTwoByteCharacter(int CodePage, std::string_view Text, std::size_t I) {
  return IsLeadByte(CodePage, Text[I]) && I + 1 < Text.size() &&
         static_cast<unsigned char>(Text[I + 1]) >= 0x40;
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view CmdLine, int CodePage) {
  std::vector<std::string> args;
  std::size_t i = 0;
  const std::size_t n = CmdLine.size();
  while (i < n && IsBlank(CmdLine[i])) {
    ++i;
  }
  if (i == n) {
    return args;
  }

  // The program name is read the way the system finds the program: quotes
  // group, backslashes are path separators.
  std::string program;
  bool quoted = false;
  for (; i < n && (quoted || !IsBlank(CmdLine[i])); ++i) {
    if (IsTwoByteCharacter(CodePage, CmdLine, i)) {
      program += CmdLine[i];
      program += CmdLine[++i];
    } else if (CmdLine[i] == '"') {
      quoted = !quoted;
    } else {
      program += CmdLine[i];
    }
  }
  args.push_back(std::move(program));

  while (true) {
    while (i < n && IsBlank(CmdLine[i])) {
      ++i;
    }
    if (i == n) {
      break;
    }
    std::string arg;
    quoted = false;
    while (i < n && (quoted || !IsBlank(CmdLine[i]))) {
      if (IsTwoByteCharacter(CodePage, CmdLine, i)) {
        arg += CmdLine[i];
        arg += CmdLine[i + 1];
        i += 2;
        continue;
      }
      if (CmdLine[i] == '\\') {
        std::size_t slashes = 0;
        while (i < n && CmdLine[i] == '\\') {
          ++slashes;
          ++i;
        }
        if (i < n && CmdLine[i] == '"') {
          arg.append(slashes / 2, '\\');
          if (slashes % 2 == 1) {
            arg += '"';
            ++i;
          }
          // An even count leaves the quote to be read below as a delimiter.
        } else {
          arg.append(slashes, '\\');
        }
        continue;
      }
      if (CmdLine[i] == '"') {
        if (quoted && i + 1 < n && CmdLine[i + 1] == '"') {
          arg += '"';
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg += CmdLine[i];
      ++i;
    }
    args.push_back(std::move(arg));
  }
  return args;
}

namespace {

void AppendQuoted(std::string& Line, const std::string& Arg, int CodePage) {
  if (!Arg.empty() && Arg.find_first_of(" \t\"") == std::string::npos) {
    Line += Arg;
    return;
  }
  Line += QuotedArgument(Arg, CodePage);
}

}  // namespace

std::string QuotedArgument(std::string_view Text, int CodePage) {
  std::string quoted = "\"";
  std::size_t slashes = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (IsTwoByteCharacter(CodePage, Text, i)) {
      quoted.append(slashes, '\\');
      slashes = 0;
      quoted += c;
      quoted += Text[++i];
      continue;
    }
    if (c == '\\') {
      ++slashes;
      continue;
    }
    if (c == '"') {
      // Backslashes before a quote are doubled and the quote escaped.
      quoted.append(slashes * 2 + 1, '\\');
    } else {
      quoted.append(slashes, '\\');
    }
    slashes = 0;
    quoted += c;
  }
  // Backslashes before the closing quote are doubled so that it stays one.
  quoted.append(slashes * 2, '\\');
  quoted += '"';
  return quoted;
}

std::string JoinCommandLine(const std::vector<std::string>& Args, int CodePage) {
  std::string line;
  for (std::size_t k = 0; k < Args.size(); ++k) {
    if (k > 0) {
      line += ' ';
    }
    if (k == 0) {
      // A program name cannot hold a quote; quotes only group its blanks.
      const bool needsQuotes = Args[0].empty() || Args[0].find_first_of(" \t") != std::string::npos;
      line += needsQuotes ? "\"" + Args[0] + "\"" : Args[0];
    } else {
      AppendQuoted(line, Args[k], CodePage);
    }
  }
  return line;
}

}  // namespace zandel::platform
