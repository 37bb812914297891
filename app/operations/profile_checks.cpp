#include "app/operations/profile_checks.h"

#include <array>
#include <string>

namespace zandel {

std::optional<TAddressFault> CheckProfileAddresses(const TProfileTexts& Profile) {
  struct TBox {
    TAddressBox Box;
    const std::string* Text;
    bool IsMask;
    bool MayBeEmpty;
  };
  const bool automatic = ReadIpv4(Profile.Address).Problem == TIpv4Problem::Empty;
  const std::array<TBox, 5> boxes{{
      {TAddressBox::Address, &Profile.Address, false, true},
      // Without an address the mask is not used; with one it must be there.
      {TAddressBox::Mask, &Profile.Mask, true, automatic},
      {TAddressBox::Gateway, &Profile.Gateway, false, true},
      {TAddressBox::Dns1, &Profile.Dns1, false, true},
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
