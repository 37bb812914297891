#include "app/operations/interface_language.h"

#include "platform/codepage.h"

namespace zandel {

namespace {

constexpr std::uint16_t KoreanLangId = 1042;
constexpr std::uint32_t KoreanLcid = 1042;

}  // namespace

std::string Pick(bool KoreanUI, const TUiText& Text) {
  return platform::Utf16ToAnsi(KoreanUI ? Text.Korean : Text.English);
}

std::string Fill(bool KoreanUI, const TUiText& Pattern,
                 std::initializer_list<std::string_view> Values) {
  // Filled in UTF-16: in some code pages a trail byte can look like a brace.
  const std::u16string_view pattern = KoreanUI ? Pattern.Korean : Pattern.English;
  std::u16string filled;
  const auto* value = Values.begin();
  std::size_t from = 0;
  for (std::size_t at = pattern.find(u"{}"); at != std::u16string_view::npos;
       at = pattern.find(u"{}", from)) {
    filled += pattern.substr(from, at - from);
    if (value != Values.end()) {
      filled += platform::AnsiToUtf16(*value++);
    }
    from = at + 2;
  }
  filled += pattern.substr(from);
  return platform::Utf16ToAnsi(filled);
}

bool KoreanInterface(const std::function<std::uint16_t()>& SystemDefaultLangId,
                     const std::function<std::uint32_t()>& SystemDefaultLcid) {
  // A Korean locale with another sort order (0x10412) is not Korean.
  return SystemDefaultLangId() == KoreanLangId && SystemDefaultLcid() == KoreanLcid;
}

}  // namespace zandel
