#include "app/interface_language.h"

#include "platform/codepage.h"

namespace zandel {

namespace {

constexpr std::uint16_t KoreanLangId = 1042;
constexpr std::uint32_t KoreanLcid = 1042;

}  // namespace

std::string Pick(bool KoreanUI, const TUiText& Text) {
  return platform::Utf16ToAnsi(KoreanUI ? Text.Korean : Text.English);
}

bool KoreanInterface(const std::function<std::uint16_t()>& SystemDefaultLangId,
                     const std::function<std::uint32_t()>& SystemDefaultLcid) {
  // A Korean locale with another sort order (0x10412) is not Korean.
  return SystemDefaultLangId() == KoreanLangId && SystemDefaultLcid() == KoreanLcid;
}

}  // namespace zandel
