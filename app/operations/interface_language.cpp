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

std::u16string FillUtf16(bool KoreanUI, const TUiText& Pattern,
                         const std::vector<std::u16string>& Values) {
  // Filled in UTF-16: in some code pages a trail byte can look like a brace.
  const std::u16string_view pattern = KoreanUI ? Pattern.Korean : Pattern.English;
  std::u16string filled;
  auto value = Values.begin();
  std::size_t from = 0;
  for (std::size_t at = pattern.find(u"{}"); at != std::u16string_view::npos;
       at = pattern.find(u"{}", from)) {
    filled += pattern.substr(from, at - from);
    if (value != Values.end()) {
      filled += *value++;
    }
    from = at + 2;
  }
  filled += pattern.substr(from);
  return filled;
}

std::string Fill(bool KoreanUI, const TUiText& Pattern,
                 std::initializer_list<std::string_view> Values) {
  std::vector<std::u16string> values;
  values.reserve(Values.size());
  for (const std::string_view value : Values) {
    values.push_back(platform::AnsiToUtf16(value));
  }
  return platform::Utf16ToAnsi(FillUtf16(KoreanUI, Pattern, values));
}

bool KoreanInterface(const std::function<std::uint16_t()>& SystemDefaultLangId,
                     const std::function<std::uint32_t()>& SystemDefaultLcid) {
  // A Korean locale with another sort order (0x10412) is not Korean.
  return SystemDefaultLangId() == KoreanLangId && SystemDefaultLcid() == KoreanLcid;
}

}  // namespace zandel
