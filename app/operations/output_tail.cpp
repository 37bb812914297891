#include "app/operations/output_tail.h"

#include <algorithm>
#include <deque>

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
  // from its start; pieces are taken from the end while they fit.
  std::deque<std::u16string_view> shown;
  std::size_t kept = 0;
  const std::u16string_view all(text.data(), end);
  bool full = false;
  while (!full && end > 0) {
    std::size_t start = end;
    while (start > 0 && !IsBreak(all[start - 1])) {
      --start;
    }
    const std::u16string_view line = all.substr(start, end - start);
    std::size_t pieceEnd = line.size();
    std::size_t pieceStart = (line.size() / OutputTailLineWidth) * OutputTailLineWidth;
    if (pieceStart == pieceEnd && pieceEnd > 0) {
      pieceStart -= OutputTailLineWidth;
    }
    while (true) {
      // A character of two UTF-16 units stays whole.
      if (pieceStart > 0 && IsLowSurrogate(line[pieceStart])) {
        --pieceStart;
      }
      const std::size_t length = pieceEnd - pieceStart;
      if (shown.size() == OutputTailLines || kept + length > OutputTailCharacters) {
        full = true;
        break;
      }
      shown.push_front(line.substr(pieceStart, length));
      kept += length;
      if (pieceStart == 0) {
        break;
      }
      pieceEnd = pieceStart;
      pieceStart = pieceEnd >= OutputTailLineWidth ? pieceEnd - OutputTailLineWidth : 0;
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
