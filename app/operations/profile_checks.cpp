#include "app/operations/profile_checks.h"

#include <array>
#include <string>

namespace zandel {

std::optional<TAddressFault> CheckProfileAddresses(const TProfileTexts& Profile,
                                                   TBlankAddress Blanks) {
  struct TBox {
    TAddressBox Box;
    const std::string* Text;
    bool IsMask;
    bool MayBeEmpty;
  };
  // Blanks alone read as empty (ReadIpv4); whether they stand for automatic
  // is the caller's choice.
  const auto automatic = [Blanks](const std::string& Text) {
    return Blanks == TBlankAddress::AsStored ? ReadIpv4(Text).Problem == TIpv4Problem::Empty
                                             : Text.empty();
  };
  const bool automaticAddress = automatic(Profile.Address);
  const std::array<TBox, 5> boxes{{
      {TAddressBox::Address, &Profile.Address, false, automaticAddress},
      // Without an address the mask is not used; with one it must be there.
      {TAddressBox::Mask, &Profile.Mask, true, automaticAddress},
      {TAddressBox::Gateway, &Profile.Gateway, false, true},
      {TAddressBox::Dns1, &Profile.Dns1, false, automatic(Profile.Dns1)},
      {TAddressBox::Dns2, &Profile.Dns2, false, true},
  }};
  for (const TBox& box : boxes) {
    const TIpv4Reading reading = box.IsMask ? ReadIpv4Mask(*box.Text) : ReadIpv4(*box.Text);
    if (!reading.Valid() && !(reading.Problem == TIpv4Problem::Empty && box.MayBeEmpty)) {
      return TAddressFault{box.Box, reading.Problem};
    }
  }
  return std::nullopt;
}

}  // namespace zandel
