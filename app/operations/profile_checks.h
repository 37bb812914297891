#pragma once
// The address texts of a profile read by the rules Apply reads its boxes by
// (netconfig/ipv4/ipv4.h), for whatever stores a profile from text it did
// not type into those boxes: an empty address or first DNS server stands for
// automatic, an empty gateway or second DNS server for none, and an address
// needs its mask. One check, so that every caller refuses the same profiles.

#include <optional>

#include "app/operations/profile_commands.h"
#include "netconfig/ipv4/ipv4.h"

namespace zandel {

enum class TAddressBox { Address, Mask, Gateway, Dns1, Dns2 };

struct TAddressFault {
  TAddressBox Box;
  TIpv4Problem Problem;  // Empty: a mask missing beside an address
};

// How an address or first DNS server of blanks alone is read. Apply takes
// only the empty text as automatic and refuses blanks, so new texts are
// refused (Refused). A table may hold blanks there all the same (the window
// stores its boxes as typed, and earlier saves took them), and what export
// wrote of it imports again (AsStored): read like the empty text, as those
// saves read them.
enum class TBlankAddress { Refused, AsStored };

// The first address text of Profile that Apply would refuse, in box order.
std::optional<TAddressFault> CheckProfileAddresses(const TProfileTexts& Profile,
                                                   TBlankAddress Blanks = TBlankAddress::Refused);

}  // namespace zandel
