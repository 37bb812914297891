#include "app/operations/output_tail.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "platform/codepage.h"

namespace zandel {

namespace {

bool IsBreak(char16_t C) {
  return C == u'\r' || C == u'\n';
}

bool IsTrailingBlank(char16_t C) {
  return IsBreak(C) || C == u' ' || C == u'\t';
}

bool IsLowSurrogate(char16_t C) {
  return C >= 0xDC00 && C <= 0xDFFF;
}

bool IsBlank(char16_t C) {
  return C == u' ' || C == u'\t';
}

// A piece of a line as shown, and how many of the line's characters it
// stands for: the blank it was broken at goes with it, unshown.
struct TPiece {
  std::u16string_view Text;
  std::size_t Consumed = 0;
};

// The line broken into pieces of at most the line width, each break at the
// last blank that leaves the piece within it; only a word longer than the
// width is broken inside, and never inside a character of two UTF-16 units.
std::vector<TPiece> Pieces(std::u16string_view Line) {
  std::vector<TPiece> pieces;
  std::size_t start = 0;
  while (Line.size() - start > OutputTailLineWidth) {
    std::size_t blank = start + OutputTailLineWidth;
    while (blank > start && !IsBlank(Line[blank])) {
      --blank;
    }
    if (blank > start) {
      pieces.push_back({Line.substr(start, blank - start), blank + 1 - start});
      start = blank + 1;
      continue;
    }
    std::size_t end = start + OutputTailLineWidth;
    if (IsLowSurrogate(Line[end])) {
      --end;
    }
    pieces.push_back({Line.substr(start, end - start), end - start});
    start = end;
  }
  pieces.push_back({Line.substr(start), Line.size() - start});
  return pieces;
}

}  // namespace

TOutputTail OutputTail(std::string_view Text, int CodePage) {
  const std::u16string text = platform::ToUtf16(Text, CodePage);
  std::size_t end = text.size();
  while (end > 0 && IsTrailingBlank(text[end - 1])) {
    --end;
  }
  const auto total = static_cast<std::size_t>(
      std::count_if(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end),
                    [](char16_t C) { return !IsBreak(C); }));

  // Lines from the last one back, each broken into pieces of the line width
  // between its words; pieces are taken from the end while they fit.
  std::deque<std::u16string_view> shown;
  std::size_t kept = 0;
  const std::u16string_view all(text.data(), end);
  bool full = false;
  while (!full && end > 0) {
    std::size_t start = end;
    while (start > 0 && !IsBreak(all[start - 1])) {
      --start;
    }
    const std::vector<TPiece> pieces = Pieces(all.substr(start, end - start));
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
      if (shown.size() == OutputTailLines || kept + piece->Consumed > OutputTailCharacters) {
        full = true;
        break;
      }
      shown.push_front(piece->Text);
      kept += piece->Consumed;
    }
    // One line end before the line: CR LF, a lone LF or a lone CR.
    end = start;
    if (end > 0 && all[end - 1] == u'\n') {
      --end;
      if (end > 0 && all[end - 1] == u'\r') {
        --end;
      }
    } else if (end > 0) {
      --end;
    }
  }

  std::u16string joined;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) {
      joined += u'\n';
    }
    joined += shown[i];
  }
  TOutputTail tail;
  tail.Text = platform::FromUtf16(joined, CodePage);
  tail.OmittedCharacters = total - kept;
  return tail;
}

}  // namespace zandel
