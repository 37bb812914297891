#include "app/cli/json.h"

#include <cstdint>
#include <cstdio>
#include <utility>

namespace zandel::cli {

namespace {

// The outermost array or object has depth 1, so 64 levels pass and the 65th fails before it is
// read.
constexpr int MaxDepth = 64;

class TJsonReader {
 public:
  explicit TJsonReader(std::string_view Text, bool Build = true,
                       std::size_t Limit = static_cast<std::size_t>(-1))
      : FText(Text), FBuild(Build), FLimit(Limit) {}

  TJsonValue Document() {
    SkipBlanks();
    TJsonValue value = Value(0);
    SkipBlanks();
    // Anything left after the value is an error, so "{} {}" is refused.
    if (FAt != FText.size()) {
      Fail();
    }
    return value;
  }

  // As ParseJsonItems, once Document has checked the text.
  std::optional<TJsonValue> Items(const std::function<void(TJsonValue&&)>& Take) {
    SkipBlanks();
    if (Peek() == '{') {
      Take(Value(0));
      return std::nullopt;
    }
    if (Peek() != '[') {
      return Value(0);
    }
    ++FAt;
    SkipBlanks();
    if (Peek() == ']') {
      return std::nullopt;
    }
    for (;;) {
      SkipBlanks();
      FHeld = 0;
      Take(Value(1));
      SkipBlanks();
      if (Peek() == ']') {
        return std::nullopt;
      }
      Expect(',');
    }
  }

 private:
  [[noreturn]] void Fail() const { throw TJsonSyntaxError(FLine); }

  void Hold(std::size_t Bytes) {
    FHeld += Bytes;
    if (FHeld > FLimit) {
      throw TJsonTooLarge(FLine);
    }
  }

  bool AtEnd() const { return FAt >= FText.size(); }
  // The NUL returned at the end matches no character the grammar looks for, so callers fail there
  // without their own end check.
  char Peek() const { return AtEnd() ? '\0' : FText[FAt]; }

  // The line counter moves only here. That is enough because strings refuse raw line feeds, and no
  // other token can contain one. A CR alone does not count as a line.
  void SkipBlanks() {
    while (!AtEnd()) {
      const char c = FText[FAt];
      if (c == '\n') {
        ++FLine;
      } else if (c != ' ' && c != '\t' && c != '\r') {
        return;
      }
      ++FAt;
    }
  }

  void Expect(char C) {
    if (Peek() != C) {
      Fail();
    }
    ++FAt;
  }

  void Word(std::string_view W) {
    if (FText.substr(FAt, W.size()) != W) {
      Fail();
    }
    FAt += W.size();
  }

  TJsonValue Value(int Depth) {
    TJsonValue value;
    value.Line = FLine;
    if (FBuild) {
      Hold(sizeof(TJsonValue));
    }
    switch (Peek()) {
      case '{':
        value.Kind = TJsonValue::TKind::Object;
        Object(value, Depth + 1);
        break;
      case '[':
        value.Kind = TJsonValue::TKind::Array;
        Array(value, Depth + 1);
        break;
      case '"':
        value.Kind = TJsonValue::TKind::String;
        value.Text = String();
        if (FBuild) {
          Hold(value.Text.size());
        } else {
          value.Text.clear();
        }
        break;
      case 't':
        Word("true");
        value.Kind = TJsonValue::TKind::Boolean;
        value.Boolean = true;
        break;
      case 'f':
        Word("false");
        value.Kind = TJsonValue::TKind::Boolean;
        break;
      case 'n':
        Word("null");
        break;
      default:
        value.Kind = TJsonValue::TKind::Number;
        value.Text = Number();
        if (FBuild) {
          Hold(value.Text.size());
        }
        break;
    }
    return value;
  }

  void Object(TJsonValue& Into, int Depth) {
    if (Depth > MaxDepth) {
      Fail();
    }
    Expect('{');
    SkipBlanks();
    if (Peek() == '}') {
      ++FAt;
      return;
    }
    for (;;) {
      SkipBlanks();
      if (Peek() != '"') {
        Fail();
      }
      std::string name = String();
      SkipBlanks();
      Expect(':');
      SkipBlanks();
      if (FBuild) {
        Hold(sizeof(std::string) + name.size());
        Into.MemberNames.push_back(std::move(name));
        Into.MemberValues.push_back(Value(Depth));
      } else {
        Value(Depth);
      }
      SkipBlanks();
      if (Peek() == '}') {
        ++FAt;
        return;
      }
      Expect(',');
    }
  }

  void Array(TJsonValue& Into, int Depth) {
    if (Depth > MaxDepth) {
      Fail();
    }
    Expect('[');
    SkipBlanks();
    if (Peek() == ']') {
      ++FAt;
      return;
    }
    for (;;) {
      SkipBlanks();
      if (FBuild) {
        Into.Items.push_back(Value(Depth));
      } else {
        Value(Depth);
      }
      SkipBlanks();
      if (Peek() == ']') {
        ++FAt;
        return;
      }
      Expect(',');
    }
  }

  // Only checks the form and returns the characters as written, so no number can overflow or lose
  // precision here.
  std::string Number() {
    const std::size_t start = FAt;
    const auto digits = [this] {
      const std::size_t from = FAt;
      while (Peek() >= '0' && Peek() <= '9') {
        ++FAt;
      }
      if (FAt == from) {
        Fail();
      }
    };
    if (Peek() == '-') {
      ++FAt;
    }
    // A leading zero ends the integer part. In "01" the number is "0", and the leftover "1" then
    // fails in the caller.
    if (Peek() == '0') {
      ++FAt;
    } else {
      digits();
    }
    if (Peek() == '.') {
      ++FAt;
      digits();
    }
    if (Peek() == 'e' || Peek() == 'E') {
      ++FAt;
      if (Peek() == '+' || Peek() == '-') {
        ++FAt;
      }
      digits();
    }
    return std::string(FText.substr(start, FAt - start));
  }

  unsigned Hex4() {
    unsigned value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = Peek();
      unsigned digit = 0;
      if (c >= '0' && c <= '9') {
        digit = static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        digit = static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        digit = static_cast<unsigned>(c - 'A' + 10);
      } else {
        Fail();
      }
      value = value * 16 + digit;
      ++FAt;
    }
    return value;
  }

  // Writes one to four bytes by the size of the code point. U+D55C takes three: ED, 95, 9C.
  static void AppendUtf8(std::string& Out, std::uint32_t CodePoint) {
    if (CodePoint < 0x80) {
      Out += static_cast<char>(CodePoint);
    } else if (CodePoint < 0x800) {
      Out += static_cast<char>(0xC0 | (CodePoint >> 6));
      Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    } else if (CodePoint < 0x10000) {
      Out += static_cast<char>(0xE0 | (CodePoint >> 12));
      Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
      Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    } else {
      Out += static_cast<char>(0xF0 | (CodePoint >> 18));
      Out += static_cast<char>(0x80 | ((CodePoint >> 12) & 0x3F));
      Out += static_cast<char>(0x80 | ((CodePoint >> 6) & 0x3F));
      Out += static_cast<char>(0x80 | (CodePoint & 0x3F));
    }
  }

  // Called with the position just after the backslash. At the end of the text the position moves
  // one past it, but the NUL from Peek leads straight to Fail.
  std::uint32_t Escape() {
    const char c = Peek();
    ++FAt;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        return static_cast<unsigned char>(c);
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'u': {
        const std::uint32_t unit = Hex4();
        // A low surrogate without a high one before it is no character and has no valid UTF-8
        // form.
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
          Fail();
        }
        if (unit < 0xD800 || unit > 0xDBFF) {
          return unit;
        }
        // A high surrogate must be followed by its low half.
        Word("\\u");
        const std::uint32_t low = Hex4();
        if (low < 0xDC00 || low > 0xDFFF) {
          Fail();
        }
        // Each half carries ten bits. For D83D and DE00 this is 0x10000 + 0xF400 + 0x200 =
        // 0x1F600.
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      }
      default:
        Fail();
    }
  }

  std::string String() {
    Expect('"');
    std::string text;
    for (;;) {
      if (AtEnd()) {
        Fail();
      }
      const char c = FText[FAt];
      if (c == '"') {
        ++FAt;
        return text;
      }
      if (static_cast<unsigned char>(c) < 0x20) {
        Fail();
      }
      ++FAt;
      if (c == '\\') {
        AppendUtf8(text, Escape());
      } else {
        // Bytes from 0x80 up are copied as they are, without checking that they form valid UTF-8.
        text += c;
      }
    }
  }

  std::string_view FText;
  std::size_t FAt = 0;
  int FLine = 1;
  bool FBuild;  // false: the text is only checked, nothing is kept
  std::size_t FLimit;
  std::size_t FHeld = 0;
};

}  // namespace

TJsonValue ParseJson(std::string_view Text) {
  return TJsonReader(Text).Document();
}

std::optional<TJsonValue> ParseJsonItems(std::string_view Text, std::size_t Limit,
                                         const std::function<void(TJsonValue&&)>& Take) {
  TJsonReader(Text, false).Document();
  return TJsonReader(Text, true, Limit).Items(Take);
}

std::string JsonString(std::string_view Text) {
  std::string out = "\"";
  for (const char c : Text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // wrongly escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace zandel::cli
